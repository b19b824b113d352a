/*
 * Turns styled characters into lines and then into placed glyphs in screen pixels. LayoutText
 * settles the size, through BestFitSize when best fit is on; Measure then opens the faces at the
 * scaled size and has BreakLines split the text. After that, lines are dropped if truncation is
 * on, and the rest are aligned in the box. The intermediate glyphs point into the caller's text,
 * so it has to stay alive and unchanged for the whole call.
 */
#include "engine/ui/detail/text_layout.h"

#include <cmath>
#include <limits>

#include "engine/ui/detail/font_library.h"

namespace engine::detail {

namespace {

constexpr float kFitSlack = 0.5f;  // pixels of rounding a line may exceed the box by

struct Pending {
    const StyledChar* ch;
    FontFace* face;
    float x;
    float advance;
};

struct Line {
    std::vector<Pending> glyphs;
    float width = 0.0f;  // trailing spaces excluded
};

struct Broken {
    std::vector<Line> lines;
    bool wordBroken = false;
    std::u32string missing;
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Walks back to the last visible glyph, so trailing spaces do not push centred or right-aligned
// text aside. A line of spaces alone has width 0.
float InkWidth(const std::vector<Pending>& g) {
    for (size_t i = g.size(); i-- > 0;)
        if (!IsSpace(g[i].ch->cp)) return g[i].x + g[i].advance;
    return 0.0f;
}

struct Faces {
    FontFace* regular = nullptr;
    FontFace* bold = nullptr;
};

// Breaks the text into lines at one font size.
Broken BreakLines(const std::vector<StyledChar>& text, const Faces& faces, float maxWidth) {
    FontLibrary& lib = FontLibrary::Get();
    Broken out;
    std::vector<Line>& lines = out.lines;
    std::vector<Pending> cur;
    size_t breakAt = 0;  // first glyph after the last space of the line (0: none)
    float pen = 0.0f;
    char32_t prev = 0;
    FontFace* prevFace = nullptr;
    auto flush = [&] {
        Line l;
        l.width = InkWidth(cur);
        l.glyphs = std::move(cur);
        lines.push_back(std::move(l));
        cur.clear();
        breakAt = 0;
        pen = 0.0f;
        prev = 0;
        prevFace = nullptr;
    };
    for (const StyledChar& c : text) {
        if (c.cp == U'\n') {
            flush();
            continue;
        }
        if (c.cp == U'\r') continue;
        FontFace* face = c.bold && faces.bold ? faces.bold : faces.regular;
        // A tab is looked up and kerned as a space, but gets four times its advance.
        char32_t cp = c.cp == U'\t' ? U' ' : c.cp;
        const GlyphInfo& glyph = lib.Glyph(*face, cp);
        if (!glyph.provided && !IsSpace(cp) && out.missing.find(cp) == std::u32string::npos)
            out.missing.push_back(cp);
        float advance = float(glyph.advance) * (c.cp == U'\t' ? 4.0f : 1.0f);
        float x = pen;
        if (prev && prevFace == face) x += float(lib.Kerning(*face, prev, cp));
        // A space never starts a new line; it hangs past the edge instead. With maxWidth 100, a
        // glyph ending at 100.5 still stays and one ending at 101 moves on.
        if (!IsSpace(cp) && !cur.empty() && x + advance > maxWidth + kFitSlack) {
            // breakAt equal to cur.size() means the last glyph was a space: there is nothing to
            // carry and no word is split, so the else branch just ends the line.
            if (breakAt > 0 && breakAt < cur.size()) {
                // Carry the word that does not fit over to the next line.
                std::vector<Pending> word(cur.begin() + long(breakAt), cur.end());
                cur.resize(breakAt);
                flush();
                // If the word began at x 60 and the new glyph was due at 90, the word moves to 0
                // and the glyph to 30.
                float shift = word.front().x;
                for (Pending& p : word)
                    p.x -= shift;
                cur = std::move(word);
                x -= shift;
            } else {
                // No space on the line to break at: the word is broken where it reached the edge.
                if (breakAt == 0) out.wordBroken = true;
                flush();
                x = 0.0f;
            }
            if (!cur.empty() && x + advance > maxWidth + kFitSlack) {
                // A word longer than the line: break inside it.
                out.wordBroken = true;
                flush();
                x = 0.0f;
            }
        }
        cur.push_back({&c, face, x, advance});
        pen = x + advance;
        if (IsSpace(cp)) breakAt = cur.size();
        prev = cp;
        prevFace = face;
    }
    // Text that ends in a newline gets a last empty line, so an "a" and a newline make two lines.
    // Empty text makes none.
    if (!cur.empty() || !text.empty()) flush();
    return out;
}

struct Measured {
    std::vector<Line> lines;
    bool wordBroken = false;
    std::u32string missing;
    Faces faces;
    float lineHeight = 0.0f;
    float lineSkip = 0.0f;
    float width = 0.0f;
};

float BlockHeight(const Measured& m, size_t lines) {
    if (lines == 0) return 0.0f;
    return float(lines - 1) * m.lineHeight + m.lineSkip;
}

bool Measure(const std::vector<StyledChar>& text, const TextLayoutSettings& s, int size,
             Measured* out) {
    FontLibrary& lib = FontLibrary::Get();
    int px = std::max(1, int(std::lround(float(size) * s.pixelScale)));
    out->faces.regular = lib.Face(s.regularPath, px);
    if (!out->faces.regular) return false;
    // A bold file that cannot be opened leaves bold null, and BreakLines then falls back to the
    // regular face.
    out->faces.bold = s.boldPath.empty() ? nullptr : lib.Face(s.boldPath, px);
    float maxWidth = s.wrap ? s.extents.x * s.pixelScale : std::numeric_limits<float>::infinity();
    Broken broken = BreakLines(text, out->faces, maxWidth);
    out->lines = std::move(broken.lines);
    out->wordBroken = broken.wordBroken;
    out->missing = std::move(broken.missing);
    out->lineSkip = float(out->faces.regular->lineSkip);
    out->lineHeight = out->lineSkip * s.lineSpacing;
    out->width = 0.0f;
    for (const Line& l : out->lines)
        out->width = std::max(out->width, l.width);
    return true;
}

bool Fits(const Measured& m, const TextLayoutSettings& s) {
    // A size that has to break a word inside does not fit either.
    if (m.wordBroken) return false;
    return m.width <= s.extents.x * s.pixelScale + kFitSlack &&
           BlockHeight(m, m.lines.size()) <= s.extents.y * s.pixelScale + kFitSlack;
}

// Binary search for the largest size that fits, which relies on smaller sizes fitting whenever a
// bigger one does. For 10 to 40 it tries 25, then 33 if that fits or 17 if not. If nothing fits,
// the result is the minimum.
int BestFitSize(const std::vector<StyledChar>& text, const TextLayoutSettings& s) {
    int lo = std::max(1, std::min(s.minSize, s.maxSize));
    int hi = std::max(lo, s.maxSize);
    int best = lo;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        Measured m;
        if (!Measure(text, s, mid, &m)) return s.fontSize;
        if (Fits(m, s)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace

TextLayout LayoutText(const std::vector<StyledChar>& text, const TextLayoutSettings& s) {
    TextLayout out;
    int size = s.bestFit ? BestFitSize(text, s) : s.fontSize;
    Measured m;
    if (!Measure(text, s, size, &m)) {
        out.fontMissing = true;
        return out;
    }
    out.fontSize = size;
    out.wordBroken = m.wordBroken;
    out.missingGlyphs = m.missing;
    out.fullWidth = m.width;
    out.fullHeight = BlockHeight(m, m.lines.size());
    size_t shown = m.lines.size();
    if (s.truncate) {
        float boxHeight = s.extents.y * s.pixelScale + kFitSlack;
        // Whole lines go from the end until the rest fits; a box lower than one line shows none.
        while (shown > 0 && BlockHeight(m, shown) > boxHeight)
            --shown;
    }
    out.lineCount = int(shown);
    out.linesDropped = int(m.lines.size() - shown);
    out.height = BlockHeight(m, shown);
    float boxWidth = s.extents.x * s.pixelScale;
    float boxHeight = s.extents.y * s.pixelScale;
    float top = std::round((boxHeight - out.height) * VerticalAlignmentFromTop(s.alignment));
    float hAlign = HorizontalAlignment(s.alignment);
    for (size_t i = 0; i < shown; ++i) {
        const Line& line = m.lines[i];
        out.width = std::max(out.width, line.width);
        float left = std::round((boxWidth - line.width) * hAlign);
        float baseline = top + float(i) * m.lineHeight + float(m.faces.regular->ascent);
        // Rounded from the exact sum for each line, so a fractional line height does not build up
        // an error down the block.
        baseline = std::round(baseline);
        for (const Pending& p : line.glyphs)
            out.glyphs.push_back({p.ch->cp == U'\t' ? U' ' : p.ch->cp, p.face, left + p.x, baseline,
                                  p.ch->hasColor, p.ch->color});
    }
    return out;
}

}  // namespace engine::detail
