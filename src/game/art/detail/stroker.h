#pragma once
// Internal: the outline of a stroked polyline as pieces (one per segment, join and cap), all
// wound the same way, so filling them with the non-zero rule paints their union.
#include <vector>

#include "game/art/paint_style.h"
#include "game/art/vector_path.h"

namespace flipline::art::detail {

// `width` in pixels; lines are in pixels too.
std::vector<Polygon> StrokePieces(const std::vector<Polygon>& lines,
                                  const std::vector<bool>& closed, const StrokeStyle& style,
                                  float width);

}  // namespace flipline::art::detail
