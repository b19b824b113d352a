#pragma once
// Internal: lines and glyph positions of a text in a rectangle, in screen pixels (the font is
// used at fontSize x pixelScale so glyphs map one to one onto the screen). Positions are from
// the rectangle's top-left corner, x right, y down.
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/detail/rich_text.h"
#include "engine/ui/ui_types.h"

namespace engine::detail {

struct FontFace;

struct TextLayoutSettings {
    std::string regularPath;
    std::string boldPath;
    int fontSize = 14;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;      // break lines at the rectangle's width
    bool truncate = false;  // drop lines that do not fit the rectangle's height
    Vector2 extents;        // the rectangle, canvas units
    float pixelScale = 1.0f;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
};

struct PlacedGlyph {
    char32_t cp = 0;
    FontFace* face = nullptr;
    float x = 0.0f;         // pen position
    float baseline = 0.0f;  // from the top
    bool hasColor = false;
    Color color;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    int lineCount = 0;    // lines shown
    int fontSize = 0;     // the size used (best fit may shrink it)
    float width = 0.0f;   // widest shown line, pixels
    float height = 0.0f;  // shown lines, pixels
    bool fontMissing = false;
    // What did not fit: lines dropped by truncation, a word broken inside because it is longer
    // than a line, the widest line and the height of every line (shown or not), and the
    // characters the face has no glyph for (drawn as its empty box).
    int linesDropped = 0;
    bool wordBroken = false;
    float fullWidth = 0.0f;
    float fullHeight = 0.0f;
    std::u32string missingGlyphs;
};

TextLayout LayoutText(const std::vector<StyledChar>& text, const TextLayoutSettings& settings);

}  // namespace engine::detail
