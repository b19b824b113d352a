/*
 * Turns a string into glyph quads for a UI element and answers size questions about it. Setters
 * only mark caches stale and the element dirty; parsing and layout run lazily when a size, a fit
 * or the mesh is asked for. Parsed characters feed three separately cached results: the layout in
 * the real rectangle, the preferred width and the preferred height. Layout works in pixels, so
 * results are divided by the canvas pixel scale to get canvas units.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/ui/detail/font_library.h"
#include "engine/ui/detail/text_layout.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Each result is stored with the inputs it was computed for, so a resize or a new canvas scale is
// noticed by comparison, without a setter call. A stored scale of -1 marks a preferred size as not
// computed.
struct Text::Cache {
    std::vector<detail::StyledChar> chars;
    bool charsValid = false;
    detail::TextLayout layout;
    bool layoutValid = false;
    Vector2 layoutExtents;
    float layoutScale = 0.0f;
    float prefWidth = 0.0f, prefWidthScale = -1.0f;
    float prefHeight = 0.0f, prefHeightScale = -1.0f, prefHeightWidth = -1.0f;
};

namespace {

detail::TextLayoutSettings SettingsOf(const FontPtr& font, int size, FontStyle style,
                                      TextAnchor alignment, float lineSpacing) {
    detail::TextLayoutSettings s;
    const FontPtr& f = font ? font : Font::Default();
    s.regularPath = f->regularPath();
    s.boldPath = f->boldPath();
    // The bold face takes the regular slot only if the font has one; otherwise bold style keeps
    // the regular face.
    if (style == FontStyle::Bold && !s.boldPath.empty()) s.regularPath = s.boldPath;
    s.fontSize = size;
    s.alignment = alignment;
    s.lineSpacing = lineSpacing;
    return s;
}

}  // namespace

Text::Text() : font_(Font::Default()), cache_(std::make_unique<Cache>()) {}

Text::~Text() = default;

// Leaves the parsed characters alone, since size, alignment or wrapping don't alter them; setters
// whose input does affect parsing must clear charsValid themselves. Resetting prefHeightScale is
// enough to retire the height, whatever width it was stored for.
void Text::Changed() {
    cache_->layoutValid = false;
    cache_->prefWidthScale = -1.0f;
    cache_->prefHeightScale = -1.0f;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::setText(std::string s) {
    if (s == text_) return;
    text_ = std::move(s);
    cache_->charsValid = false;
    Changed();
}

void Text::setFont(FontPtr f) {
    font_ = std::move(f);
    Changed();
}

void Text::setFontSize(int size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    Changed();
}

void Text::setFontStyle(FontStyle s) {
    if (s == style_) return;
    style_ = s;
    cache_->charsValid = false;
    Changed();
}

void Text::setAlignment(TextAnchor a) {
    if (a == alignment_) return;
    alignment_ = a;
    Changed();
}

void Text::setHorizontalOverflow(HorizontalWrapMode m) {
    if (m == hOverflow_) return;
    hOverflow_ = m;
    Changed();
}

void Text::setVerticalOverflow(VerticalWrapMode m) {
    if (m == vOverflow_) return;
    vOverflow_ = m;
    Changed();
}

void Text::setLineSpacing(float s) {
    if (s == lineSpacing_) return;
    lineSpacing_ = s;
    Changed();
}

void Text::setSupportRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    cache_->charsValid = false;
    Changed();
}

void Text::setResizeTextForBestFit(bool on) {
    if (on == bestFit_) return;
    bestFit_ = on;
    Changed();
}

void Text::setResizeTextMinSize(int s) {
    if (s == minSize_) return;
    minSize_ = s;
    Changed();
}

void Text::setResizeTextMaxSize(int s) {
    if (s == maxSize_) return;
    maxSize_ = s;
    Changed();
}

// The returned reference points into the cache, so its contents are replaced by the next call that
// has to lay out again.
const detail::TextLayout& Text::CurrentLayout() {
    Cache& c = *cache_;
    if (!c.charsValid) {
        // Bold style picks the bold face as the regular one; tags add bold on top.
        c.chars = detail::ParseRichText(text_, richText_, false);
        c.charsValid = true;
    }
    RectTransform* rt = rectTransform();
    Vector2 extents = rt ? rt->rect().size() : Vector2();
    float scale = canvasPixelScale();
    if (c.layoutValid && c.layoutExtents == extents && c.layoutScale == scale) return c.layout;
    auto s = SettingsOf(font_, fontSize_, style_, alignment_, lineSpacing_);
    s.extents = extents;
    s.pixelScale = scale;
    s.wrap = hOverflow_ == HorizontalWrapMode::Wrap;
    s.truncate = vOverflow_ == VerticalWrapMode::Truncate;
    s.bestFit = bestFit_;
    s.minSize = minSize_;
    s.maxSize = maxSize_;
    c.layout = detail::LayoutText(c.chars, s);
    c.layoutValid = true;
    c.layoutExtents = extents;
    c.layoutScale = scale;
    return c.layout;
}

// Measured at the set font size without passing the rectangle, wrapping or best fit, so the width
// doesn't depend on the size a layout group later assigns. A 300 pixel line at scale 2 reports 150
// units.
float Text::preferredWidth() const {
    Cache& c = *cache_;
    float scale = canvasPixelScale();
    if (c.prefWidthScale == scale) return c.prefWidth;
    if (!c.charsValid) {
        c.chars = detail::ParseRichText(text_, richText_, false);
        c.charsValid = true;
    }
    auto s = SettingsOf(font_, fontSize_, style_, alignment_, lineSpacing_);
    s.pixelScale = scale;
    detail::TextLayout l = detail::LayoutText(c.chars, s);
    c.prefWidth = l.width / scale;
    c.prefWidthScale = scale;
    return c.prefWidth;
}

// Depends on the current width because wrapped lines add height, hence the width in the cache key.
// The width must therefore be assigned before this is read, or the answer is for the old one.
float Text::preferredHeight() const {
    Cache& c = *cache_;
    float scale = canvasPixelScale();
    RectTransform* rt = rectTransform();
    float width = rt ? rt->rect().width : 0.0f;
    if (c.prefHeightScale == scale && c.prefHeightWidth == width) return c.prefHeight;
    if (!c.charsValid) {
        c.chars = detail::ParseRichText(text_, richText_, false);
        c.charsValid = true;
    }
    auto s = SettingsOf(font_, fontSize_, style_, alignment_, lineSpacing_);
    s.pixelScale = scale;
    s.wrap = hOverflow_ == HorizontalWrapMode::Wrap;
    s.extents = {width, 0.0f};
    detail::TextLayout l = detail::LayoutText(c.chars, s);
    c.prefHeight = l.height / scale;
    c.prefHeightScale = scale;
    c.prefHeightWidth = width;
    return c.prefHeight;
}

int Text::lineCount() {
    return CurrentLayout().lineCount;
}

int Text::fontSizeUsedForBestFit() {
    return CurrentLayout().fontSize;
}

TextFit Text::Fit() {
    const detail::TextLayout& l = CurrentLayout();
    TextFit fit;
    float scale = canvasPixelScale();
    RectTransform* rt = rectTransform();
    fit.box = rt ? rt->rect().size() : Vector2();
    fit.needed = {l.fullWidth / scale, l.fullHeight / scale};
    fit.linesDropped = l.linesDropped;
    fit.wordBroken = l.wordBroken;
    fit.missingGlyphs = l.missingGlyphs;
    // The slack is in pixels, so the box is scaled up for the comparison: a box 100 units wide at
    // scale 2 accepts 200.5 pixels, while 201 is too wide.
    constexpr float kSlack = 0.5f;  // pixels, as the layout itself allows
    if (hOverflow_ == HorizontalWrapMode::Overflow)
        fit.tooWide = l.fullWidth > fit.box.x * scale + kSlack;
    if (vOverflow_ == VerticalWrapMode::Overflow)
        fit.tooTall = l.fullHeight > fit.box.y * scale + kSlack;
    return fit;
}

Rect Text::InkWorldRect() {
    TextFit fit = Fit();
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect world = rt->worldRect();
    // World size over box size converts canvas units to world units; an empty box falls back to 1
    // to avoid dividing by zero.
    float sx = fit.box.x > 0 ? world.width / fit.box.x : 1.0f;
    float sy = fit.box.y > 0 ? world.height / fit.box.y : 1.0f;
    float w = fit.needed.x * sx;
    float h = std::min(fit.needed.y, fit.box.y) * sy;
    // The free space is shared out by alignment and may be negative: with a world width of 100,
    // ink of 140 and a share of 0.5, the left edge lies 20 before the rectangle.
    float left = world.xMin() + (world.width - w) * HorizontalAlignment(alignment_);
    float top = world.yMax() - (world.height - h) * VerticalAlignmentFromTop(alignment_);
    return Rect(left, top - h, w, h);
}

std::string Utf8Of(std::u32string_view chars) {
    std::string out;
    for (char32_t c : chars) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            // Lead byte carries the high bits, each following byte six more: U+00E9 becomes C3 A9.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Parses afresh instead of using the layout, so characters that truncation drops are still
// included.
std::string Text::visibleText() const {
    std::u32string chars;
    for (const auto& ch : detail::ParseRichText(text_, richText_, false))
        chars += ch.cp;
    return Utf8Of(chars);
}

Texture* Text::mainTexture() const {
    return detail::FontLibrary::Get().atlas().texture();
}

// Compares scales only; before a first layout, or after a setter has invalidated it, this is
// false.
bool Text::MeshOutdated() const {
    return cache_->layoutValid && cache_->layoutScale != canvasPixelScale();
}

void Text::OnPopulateMesh(UiMesh& mesh) {
    mesh.Clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    detail::FontLibrary& lib = detail::FontLibrary::Get();
    detail::GlyphAtlas& atlas = lib.atlas();
    // A full atlas starts over while glyphs go in; then the quads made so far are stale.
    for (int attempt = 0; attempt < 2; ++attempt) {
        mesh.Clear();
        const detail::TextLayout& layout = CurrentLayout();
        Rect r = rt->rect();
        float scale = cache_->layoutScale > 0.0f ? cache_->layoutScale : 1.0f;
        Color base = color();
        int epoch = atlas.epoch();
        for (const detail::PlacedGlyph& p : layout.glyphs) {
            const detail::GlyphInfo& g = lib.RasterizedGlyph(*p.face, p.cp);
            // Glyphs without a bitmap need no quad; the layout has already fixed the positions of
            // the others.
            if (!g.hasBitmap) continue;
            float left = p.x + float(g.left), top = p.baseline + float(g.top);
            // Layout y grows downwards from the top edge while the rectangle's y grows upwards,
            // hence the subtraction: yMax 50, top 20 and scale 2 give 40.
            Vector2 tl{r.xMin() + left / scale, r.yMax() - top / scale};
            Vector2 size{float(g.slot.width) / scale, float(g.slot.height) / scale};
            // A tag's colour replaces the element's, but the alphas multiply, so fading the
            // element fades tagged text too: 0.5 and 0.5 give 0.25.
            Color c = p.hasColor ? p.color.WithAlpha(p.color.a * base.a) : base;
            Vector2 uv0 = atlas.ToUv(g.slot.x, g.slot.y);
            Vector2 uv1 = atlas.ToUv(g.slot.x + g.slot.width, g.slot.y + g.slot.height);
            // The quad takes its lower-left and upper-right corners, while uv0 is the slot's
            // top-left, so the two v values are swapped.
            mesh.AddQuad({tl.x, tl.y - size.y}, {tl.x + size.x, tl.y}, c, {uv0.x, uv1.y},
                         {uv1.x, uv0.y});
        }
        // An unchanged epoch means the atlas didn't restart during the loop, so the texture
        // coordinates of earlier quads still match their glyphs.
        if (atlas.epoch() == epoch) return;
    }
}

}  // namespace engine
