/*
 * Compares sampled polylines with the splines they came from, using an open wavy curve and a
 * closed Bezier loop. The parameterised test evaluates the curve densely and measures the distance
 * to the polyline itself, so it does not lean on any error estimate of the sampler. The other
 * tests look at point counts and end points under different settings.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "terrain/spline_sampler.h"

using namespace terrain;
using engine::Vector2;

namespace {

// Takes the nearest of the clamped projections onto the pieces. A closed line has one more piece,
// from the last point back to the first, which the modulo supplies.
float DistanceToPolyline(Vector2 p, const std::vector<Vector2>& line, bool closed) {
    float best = 1e9f;
    size_t n = line.size();
    for (size_t i = 0; i + (closed ? 0 : 1) < n; ++i) {
        Vector2 a = line[i], b = line[(i + 1) % n];
        Vector2 ab = b - a;
        // The floor on the divisor avoids 0/0 when two points coincide. For a = (0,0), b = (10,0)
        // and p = (12,0), t is 1.2, clamps to 1, and the distance is 2.
        float t =
            std::clamp(Vector2::Dot(p - a, ab) / std::max(ab.sqrMagnitude(), 1e-12f), 0.0f, 1.0f);
        best = std::min(best, Vector2::Distance(p, a + ab * t));
    }
    return best;
}

// 21 points 5 m apart give 20 segments; the i % 3 term staggers the sine so that the bends are
// uneven.
TerrainSpline Hills() {
    std::vector<Vector2> pts;
    for (int i = 0; i <= 20; ++i)
        pts.push_back({i * 5.0f, 3.0f * std::sin(i * 0.9f) + (i % 3) * 1.5f});
    return TerrainSpline::Through(pts);
}

TerrainSpline Island() {
    TerrainSpline s;
    s.mode = SplineMode::Bezier;
    s.closed = true;
    // The two vectors after each position are equal and opposite, so the loop passes through its
    // points without a corner.
    s.points = {{{0, 0}, {-2, 0}, {2, 0}},
                {{8, 1}, {0, -2}, {0, 2}},
                {{4, 5}, {3, 0}, {-3, 0}},
                {{-3, 2}, {0, 2}, {0, -2}}};
    return s;
}

struct Case {
    const char* name;
    TerrainSpline spline;
    float tolerance;
};

class SamplerTest : public ::testing::TestWithParam<Case> {};

TEST_P(SamplerTest, ThePolylineStaysWithinTheToleranceOfTheCurve) {
    const Case& c = GetParam();
    SamplingSettings s;
    s.tolerance = c.tolerance;
    auto pts = SampleSpline(c.spline, s);
    ASSERT_GE(pts.size(), 3u);
    // Every point of the curve, finely evaluated, is near the polyline.
    float worst = 0.0f;
    // Both segment ends are included, so Hills is checked at 20 * 201 = 4020 places.
    for (int seg = 0; seg < c.spline.segmentCount(); ++seg)
        for (int k = 0; k <= 200; ++k)
            worst = std::max(worst, DistanceToPolyline(c.spline.Evaluate(seg, k / 200.0f), pts,
                                                       c.spline.closed));
    // The factor leaves room for error between the sampler's own checks: a tolerance of 0.01
    // passes up to 0.015.
    EXPECT_LE(worst, c.tolerance * 1.5f);
    // It passes through the control points of a Catmull-Rom or Bezier spline.
    for (const ControlPoint& p : c.spline.points)
        EXPECT_LT(DistanceToPolyline(p.position, pts, c.spline.closed), 1e-4f);
    // No piece is longer than allowed.
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        EXPECT_LE(Vector2::Distance(pts[i], pts[i + 1]), s.maxSegmentLength + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Splines, SamplerTest,
                         ::testing::Values(Case{"hills_fine", Hills(), 0.01f},
                                           Case{"hills_coarse", Hills(), 0.1f},
                                           Case{"island", Island(), 0.02f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Sampler, StraightRunsGetFewPointsAndBendsGetMany) {
    auto flat = SampleSpline(TerrainSpline::Through({{0, 0}, {50, 0}, {100, 0}}));
    auto hills = SampleSpline(Hills());
    // Only the 2 m cap splits it: each 50 m segment halves down to 32 pieces of 1.56 m.
    EXPECT_EQ(flat.size(), 65u);
    EXPECT_GT(hills.size(), flat.size() * 2);
    SamplingSettings loose;
    loose.tolerance = 0.2f;
    // Far longer than any Hills segment, so the cap no longer splits anything and the tolerance
    // alone decides.
    loose.maxSegmentLength = 100.0f;
    EXPECT_LT(SampleSpline(Hills(), loose).size(), hills.size());
}

TEST(Sampler, TheCountIsBoundedByMaxPoints) {
    SamplingSettings s;
    s.tolerance = 0.0005f;
    s.maxPoints = 150;
    auto pts = SampleSpline(Hills(), s);
    EXPECT_LE(pts.size(), 150u);
    // Hills has 21 control points, and the limit must not push the count below them.
    EXPECT_GE(pts.size(), 21u);
}

TEST(Sampler, OpenSplinesEndOnTheirLastPointAndClosedOnesDoNotRepeatTheFirst) {
    auto open = SampleSpline(Hills());
    EXPECT_EQ(open.front(), Hills().points.front().position);
    EXPECT_EQ(open.back(), Hills().points.back().position);
    auto closed = SampleSpline(Island());
    // A repeated first point would make this distance zero; the closing piece is implied instead.
    EXPECT_GT(Vector2::Distance(closed.front(), closed.back()), 0.01f);
}

}  // namespace
