#pragma once
// Splitting simple polygons (no holes, either winding, convex or not) into triangles.
#include <span>
#include <vector>

#include "engine/math/vector2.h"

namespace engine {

// The enclosed area, positive when the corners run counter-clockwise (x right, y up).
float SignedArea(std::span<const Vector2> polygon);

// Ear clipping. Three indices into `polygon` per triangle, every triangle counter-clockwise.
// Repeated corners and straight runs are fine; a self-crossing outline still gives triangles,
// though they may then overlap.
std::vector<int> Triangulate(std::span<const Vector2> polygon);

}  // namespace engine
