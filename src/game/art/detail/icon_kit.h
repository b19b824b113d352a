#pragma once
// Internal: building blocks of the white UI glyphs (tinted by the UI): arrows, curved arrows
// and cut-outs.
#include "game/art/detail/art_entries.h"
#include "game/art/detail/art_kit.h"

namespace flipline::art {

inline constexpr int kIconSize = 128;
const Color kGlyph = Color::white();

// A triangular head at `tip` pointing along `dir`, `length` long and `width` wide.
Path ArrowHead(Vector2 tip, Vector2 dir, float length, float width);
// An arc from `start` to `end` radians (clockwise when end > start) with a head at its end.
void CurvedArrow(Canvas& c, Vector2 centre, float radius, float start, float end, float width,
                 float headLength, float headWidth);
// Removes the shape from what is painted (holes in glyphs).
void Cut(Canvas& c, const Path& shape);
void CutStroke(Canvas& c, const Path& line, float width);
// Straight arrow from `from` to `to`: a rounded shaft and a head.
void StraightArrow(Canvas& c, Vector2 from, Vector2 to, float width, float headLength,
                   float headWidth);
engine::SpritePtr GlyphSprite(const Canvas& c, const std::string& name);

}  // namespace flipline::art

namespace flipline::art {

using GlyphPainter = void (*)(Canvas&);
struct GlyphEntry {
    const char* name;
    GlyphPainter paint;
};
// Glyphs of the game itself (bike parts, controls, rewards); the general ones live with
// AddIconArt.
void AddGameGlyphs(ArtEntries& out);
void AddGlyphs(ArtEntries& out, const GlyphEntry* entries, size_t count);

}  // namespace flipline::art
