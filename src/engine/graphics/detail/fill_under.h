#pragma once
// Internal: the area under a line that runs along x, down to a base height, as quads.
//
// Short strips cover the line's ups and downs and one wide quad the body below its lowest point.
// Tall strips would do too, but the rasteriser pays for each triangle's bounding box, and tall
// thin strips seen by a tilted camera lean over and waste most of theirs.
#include <algorithm>
#include <vector>

#include "engine/math/vector2.h"

namespace engine::detail {

// `quad(a, b, c, d)` gets the corners in order around each quad.
template <class Fn>
void FillUnder(const std::vector<Vector2>& line, float baseY, Fn&& quad) {
    if (line.size() < 2) return;
    float lowest = line[0].y, left = line[0].x, right = line[0].x;
    for (const Vector2& p : line) {
        lowest = std::min(lowest, p.y);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    lowest = std::max(lowest, baseY);
    // Strips reach a little into the body, so no crack opens where their corners meet its edge.
    const float stripBottom = std::max(lowest - 0.05f, baseY);
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        Vector2 p0 = line[i], p1 = line[i + 1];
        if (p0.y <= stripBottom && p1.y <= stripBottom) continue;
        quad(p0, p1, Vector2(p1.x, stripBottom), Vector2(p0.x, stripBottom));
    }
    if (lowest > baseY)
        quad(Vector2(left, lowest), Vector2(right, lowest), Vector2(right, baseY),
             Vector2(left, baseY));
}

}  // namespace engine::detail
