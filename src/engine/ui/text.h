#pragma once
// UI text in the element's rectangle: a font family at a size, bold, 3x3 alignment, wrapping or
// overflowing sideways, truncating or overflowing downwards, line spacing, best fit between a
// minimum and a maximum size, and rich-text tags (<color=#RRGGBB[AA]>...</color>, <b>...</b>).
// Glyphs are rasterised once per (face, screen size) into the UI atlas and drawn as quads.
#include <string>
#include <string_view>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/ui_types.h"

namespace engine {

enum class FontStyle { Normal, Bold };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

namespace detail {
struct TextLayout;
}

// UTF-8 of the characters.
std::string Utf8Of(std::u32string_view chars);

// How the text fits its rectangle as laid out now: what would be cut off, broken or drawn as
// an empty box. Sizes in canvas units.
struct TextFit {
    int linesDropped = 0;          // lines truncated away at the bottom
    bool wordBroken = false;       // a word longer than a line, broken inside
    bool tooWide = false;          // an overflowing line runs past the sides
    bool tooTall = false;          // overflowing lines run past the bottom
    std::u32string missingGlyphs;  // characters the font cannot draw
    Vector2 needed;                // the widest line and the height of every line
    Vector2 box;                   // the rectangle
    bool fits() const {
        return linesDropped == 0 && !wordBroken && !tooWide && !tooTall && missingGlyphs.empty();
    }
};

class Text : public Graphic, public ILayoutElement {
  public:
    Text();
    ~Text() override;

    const std::string& text() const { return text_; }
    void setText(std::string s);
    const FontPtr& font() const { return font_; }
    void setFont(FontPtr f);
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);
    FontStyle fontStyle() const { return style_; }
    void setFontStyle(FontStyle s);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a);
    HorizontalWrapMode horizontalOverflow() const { return hOverflow_; }
    void setHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return vOverflow_; }
    void setVerticalOverflow(VerticalWrapMode m);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s);
    bool supportRichText() const { return richText_; }
    void setSupportRichText(bool on);
    bool resizeTextForBestFit() const { return bestFit_; }
    void setResizeTextForBestFit(bool on);
    int resizeTextMinSize() const { return minSize_; }
    void setResizeTextMinSize(int s);
    int resizeTextMaxSize() const { return maxSize_; }
    void setResizeTextMaxSize(int s);

    // Width of the text on one line per explicit line break, at fontSize (canvas units).
    float preferredWidth() const override;
    // Height of the text wrapped at the current width (when wrapping), at fontSize.
    float preferredHeight() const override;
    float minWidth() const override { return 0.0f; }
    float minHeight() const override { return 0.0f; }

    // Of the current layout in the rectangle.
    int lineCount();
    int fontSizeUsedForBestFit();
    TextFit Fit();
    // Where the laid-out lines are, in world space (screen pixels under an overlay canvas).
    Rect InkWorldRect();
    // The text without tags, as drawn.
    std::string visibleText() const;

    Texture* mainTexture() const override;
    bool pixelSnapped() const override { return true; }

  protected:
    void OnPopulateMesh(UiMesh& mesh) override;
    bool MeshOutdated() const override;

  private:
    void Changed();
    const detail::TextLayout& CurrentLayout();

    std::string text_;
    FontPtr font_;
    int fontSize_ = 14;
    FontStyle style_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode hOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;

    struct Cache;
    std::unique_ptr<Cache> cache_;
};

}  // namespace engine
