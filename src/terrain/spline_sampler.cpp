/*
 * Flattens spline segments by recursive halving: a piece is split while it is too long or strays
 * too far from its chord, and otherwise contributes its end point. SampleSegment handles one
 * segment and drops the shared end, so the results of successive segments can simply be appended.
 * SampleSpline joins them all and samples again with looser settings while the result exceeds
 * maxPoints.
 */
#include "terrain/spline_sampler.h"

#include <cmath>

namespace terrain {

using engine::Vector2;

namespace {

float DistanceToChord(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len = ab.magnitude();
    // A chord of almost no length has no usable direction and would divide by nearly zero, so the
    // distance to its start is used instead.
    if (len < 1e-6f) return Vector2::Distance(p, a);
    return std::fabs((p.x - a.x) * ab.y - (p.y - a.y) * ab.x) / len;
}

struct Subdivider {
    const TerrainSpline& spline;
    int segment;
    const SamplingSettings& s;
    std::vector<Vector2>& out;

    // Emits points in (t0, t1], given the curve's points there.
    void Split(float t0, Vector2 p0, float t1, Vector2 p1, int depth) {
        float tm = 0.5f * (t0 + t1);
        Vector2 pm = spline.Evaluate(segment, tm);
        float length = Vector2::Distance(p0, p1);
        // Quarter points catch S-bends whose middle happens to sit on the chord.
        float deviation =
            std::max({DistanceToChord(pm, p0, p1),
                      DistanceToChord(spline.Evaluate(segment, 0.5f * (t0 + tm)), p0, p1),
                      DistanceToChord(spline.Evaluate(segment, 0.5f * (tm + t1)), p0, p1)});
        bool tooLong = length > s.maxSegmentLength;
        // Bending alone splits a piece only above twice the minimum length: with the default 0.05,
        // a chord of 0.1 or less is left as it is.
        bool tooBent = deviation > s.tolerance && length > s.minSegmentLength * 2.0f;
        // The first split is unconditional because a segment whose ends coincide has chord length
        // 0 and would pass both tests; depth 16 caps a segment at 65536 pieces.
        if (depth < 16 && (depth < 1 || tooLong || tooBent)) {
            Split(t0, p0, tm, pm, depth + 1);
            Split(tm, pm, t1, p1, depth + 1);
            return;
        }
        out.push_back(p1);
    }
};

std::vector<Vector2> SampleWith(const TerrainSpline& spline, const SamplingSettings& settings) {
    std::vector<Vector2> out;
    int segments = spline.segmentCount();
    for (int i = 0; i < segments; ++i)
        SampleSegment(spline, i, settings, out);
    if (!spline.closed && !spline.points.empty()) out.push_back(spline.points.back().position);
    return out;
}

}  // namespace

void SampleSegment(const TerrainSpline& spline, int segment, const SamplingSettings& settings,
                   std::vector<Vector2>& out) {
    Vector2 start = spline.Evaluate(segment, 0.0f);
    Vector2 end = spline.Evaluate(segment, 1.0f);
    out.push_back(start);
    std::vector<Vector2> inner;
    Subdivider{spline, segment, settings, inner}.Split(0.0f, start, 1.0f, end, 0);
    inner.pop_back();  // the segment's end belongs to the next one
    out.insert(out.end(), inner.begin(), inner.end());
}

std::vector<Vector2> SampleSpline(const TerrainSpline& spline, const SamplingSettings& settings) {
    SamplingSettings s = settings;
    std::vector<Vector2> pts = SampleWith(spline, s);
    // Works on a copy, so the caller's settings stay as they were. From the defaults, the first
    // retry uses a tolerance of 0.04 and a length of 3.0.
    for (int guard = 0; guard < 24 && static_cast<int>(pts.size()) > s.maxPoints; ++guard) {
        s.tolerance *= 2.0f;
        s.maxSegmentLength *= 1.5f;
        pts = SampleWith(spline, s);
    }
    return pts;
}

}  // namespace terrain
