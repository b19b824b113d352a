#pragma once
// Turns a spline into a polyline: more points where it bends, few on straight runs, never more
// than maxPoints (the tolerance is relaxed until it fits).
#include <vector>

#include "engine/math/vector2.h"
#include "terrain/terrain_spline.h"

namespace terrain {

struct SamplingSettings {
    // Largest distance between the curve and the polyline, metres.
    float tolerance = 0.02f;
    // Longest and shortest pieces, metres.
    float maxSegmentLength = 2.0f;
    float minSegmentLength = 0.05f;
    int maxPoints = 20000;
};

// The points of one segment, without its last point (the next segment's first).
void SampleSegment(const TerrainSpline& spline, int segment, const SamplingSettings& settings,
                   std::vector<engine::Vector2>& out);
// The whole spline; an open one ends with its last point, a closed one does not repeat its
// first.
std::vector<engine::Vector2> SampleSpline(const TerrainSpline& spline,
                                          const SamplingSettings& settings = {});

}  // namespace terrain
