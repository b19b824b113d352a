#pragma once
// A level's ground as a spline. Open splines run left to right and are solid below the curve
// (down to a flat base baseDepth under their lowest point); closed ones are solid inside.
//
// Catmull-Rom curves pass through every point (tangents from the neighbours); Bezier curves
// use each point's handles, relative to the point (in towards the previous point, out towards
// the next).
#include <vector>

#include "engine/math/vector2.h"

namespace terrain {

enum class SplineMode { CatmullRom, Bezier };

struct ControlPoint {
    engine::Vector2 position;
    engine::Vector2 inHandle;
    engine::Vector2 outHandle;
};

struct TerrainSpline {
    std::vector<ControlPoint> points;
    SplineMode mode = SplineMode::CatmullRom;
    bool closed = false;
    float baseDepth = 10.0f;

    static TerrainSpline Through(std::vector<engine::Vector2> points, bool closed = false);
    int segmentCount() const;
    // t in [0, 1] along segment `segment` (from point segment to the next).
    engine::Vector2 Evaluate(int segment, float t) const;
};

}  // namespace terrain
