#pragma once
// Plane polygon helpers shared by colliders and terrain.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/vector2.h"

namespace engine::polygon {

// Positive for counter-clockwise outlines.
float SignedArea(const std::vector<Vector2>& outline);
// Drops repeated points (closer than minDistance) and points on a straight line.
std::vector<Vector2> Simplify(const std::vector<Vector2>& outline, float minDistance);
// Triangles of a simple polygon (either winding) by ear clipping, as index triples into the
// outline, each counter-clockwise. Empty when the outline is not a simple polygon.
std::vector<std::array<uint32_t, 3>> Triangulate(const std::vector<Vector2>& outline);
// Convex pieces of a simple polygon, each counter-clockwise and at most maxVertices long.
std::vector<std::vector<Vector2>> ConvexPieces(const std::vector<Vector2>& outline,
                                               int maxVertices);
bool IsConvex(const std::vector<Vector2>& ccwOutline);

}  // namespace engine::polygon
