/*
 * Evaluates the ground curve one segment at a time. Callers take the range of segments from
 * segmentCount and ask Evaluate for positions, which blends four points: two ends and their
 * handles for Bezier, or two ends and their outer neighbours for Catmull-Rom.
 */
#include "terrain/terrain_spline.h"

#include <algorithm>

namespace terrain {

using engine::Vector2;

TerrainSpline TerrainSpline::Through(std::vector<Vector2> points, bool closed) {
    TerrainSpline s;
    s.closed = closed;
    for (Vector2 p : points)
        s.points.push_back({p, {}, {}});
    return s;
}

// Four points make three segments when open and four when closed, the last one leading back to the
// first point.
int TerrainSpline::segmentCount() const {
    int n = static_cast<int>(points.size());
    if (n < 2) return 0;
    return closed ? n : n - 1;
}

Vector2 TerrainSpline::Evaluate(int segment, float t) const {
    int n = static_cast<int>(points.size());
    auto at = [&](int i) -> Vector2 {
        // The remainder of a negative index is negative in C++, so n is added before the second
        // one: with n = 4, index -1 becomes 3.
        if (closed) return points[static_cast<size_t>(((i % n) + n) % n)].position;
        // Past the ends, mirror the neighbour so the curve leaves straight.
        if (i < 0) return points[0].position * 2.0f - points[1].position;
        if (i >= n)
            return points[static_cast<size_t>(n - 1)].position * 2.0f -
                   points[static_cast<size_t>(n - 2)].position;
        return points[static_cast<size_t>(i)].position;
    };
    t = std::clamp(t, 0.0f, 1.0f);
    if (mode == SplineMode::Bezier) {
        const ControlPoint& a = points[static_cast<size_t>(segment % n)];
        const ControlPoint& b = points[static_cast<size_t>((segment + 1) % n)];
        Vector2 p0 = a.position, p1 = a.position + a.outHandle, p2 = b.position + b.inHandle,
                p3 = b.position;
        float u = 1.0f - t;
        return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
    }
    Vector2 p0 = at(segment - 1), p1 = at(segment), p2 = at(segment + 1), p3 = at(segment + 2);
    float t2 = t * t, t3 = t2 * t;
    // At t = 0 this reduces to p1 and at t = 1 to p2, so neighbouring segments meet exactly at the
    // control points.
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

}  // namespace terrain
