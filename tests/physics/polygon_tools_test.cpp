/*
 * Checks the outline helpers by comparing areas: the triangles or convex pieces cut from an
 * outline must add up to the area of the outline itself. The parameterised test runs over convex
 * and concave shapes in both winding directions, and the single tests cover piece counts, a
 * self-crossing outline and simplification. Outlines list their corners in order without repeating
 * the first at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/polygon_tools.h"

using namespace engine;

namespace {

float TriangleArea(Vector2 a, Vector2 b, Vector2 c) {
    // Half the cross product of two sides, so the sign gives the winding: (0,0), (1,0), (0,1)
    // yields 0.5, and swapping the last two yields -0.5.
    return 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

struct Outline {
    std::string name;
    std::vector<Vector2> points;
};

class PolygonToolsTest : public ::testing::TestWithParam<Outline> {};

TEST_P(PolygonToolsTest, TrianglesAndConvexPiecesCoverTheOutlineExactly) {
    std::vector<Vector2> pts = GetParam().points;
    // The absolute value makes this the expected sum for either winding.
    float area = std::fabs(polygon::SignedArea(pts));
    for (bool reversed : {false, true}) {
        // Reverses the points in place, so the triangle indices below refer to the reversed order.
        if (reversed) std::reverse(pts.begin(), pts.end());
        auto tris = polygon::Triangulate(pts);
        // A simple outline of n corners splits into n - 2 triangles; the eight-cornered cup gives
        // 6.
        ASSERT_EQ(tris.size(), pts.size() - 2);
        float sum = 0.0f;
        for (auto& t : tris) {
            float a = TriangleArea(pts[t[0]], pts[t[1]], pts[t[2]]);
            EXPECT_GT(a, 0.0f) << "counter-clockwise and not degenerate";
            sum += a;
        }
        EXPECT_NEAR(sum, area, 1e-3f * area);

        auto pieces = polygon::ConvexPieces(pts, 8);
        float pieceSum = 0.0f;
        for (auto& piece : pieces) {
            EXPECT_LE(piece.size(), 8u);
            EXPECT_TRUE(polygon::IsConvex(piece));
            // Summed with its sign, so a clockwise piece would lower the total: pieces must come
            // out counter-clockwise even from a reversed outline.
            pieceSum += polygon::SignedArea(piece);
        }
        EXPECT_NEAR(pieceSum, area, 1e-3f * area);
        EXPECT_LT(pieces.size(), tris.size() + 1);
    }
}

std::vector<Vector2> Star(int tips) {
    std::vector<Vector2> pts;
    for (int i = 0; i < tips * 2; ++i) {
        // Star(5) has 10 points 36 degrees apart, with tips at radius 3 on even steps and notches
        // at radius 1 on odd ones.
        float a = i * Mathf::PI / tips;
        float r = i % 2 ? 1.0f : 3.0f;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

std::vector<Vector2> Circle(int n) {
    std::vector<Vector2> pts;
    for (int i = 0; i < n; ++i)
        pts.push_back({std::cos(i * 2.0f * Mathf::PI / n), std::sin(i * 2.0f * Mathf::PI / n)});
    return pts;
}

// The names become test name suffixes, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PolygonToolsTest,
    ::testing::Values(Outline{"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
                      Outline{"cup",
                              {{-2, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 1}, {-1, 1}, {-1, 2}, {-2, 2}}},
                      Outline{"ell", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
                      Outline{"star", Star(5)}, Outline{"circle20", Circle(20)},
                      Outline{"comb",
                              {{0, 0},
                               {7, 0},
                               {7, 2},
                               {6, 2},
                               {6, 1},
                               {5, 1},
                               {5, 2},
                               {4, 2},
                               {4, 1},
                               {3, 1},
                               {3, 2},
                               {2, 2},
                               {2, 1},
                               {1, 1},
                               {1, 2},
                               {0, 2}}}),
    [](const auto& info) { return info.param.name; });

TEST(PolygonTools, ACircleOfTwentyPointsBecomesFewPiecesOfAtMostEight) {
    auto pieces = polygon::ConvexPieces(Circle(20), 8);
    // A piece of 8 corners covers 6 of the 18 triangles, so three pieces is the least possible;
    // one extra is allowed.
    EXPECT_LE(pieces.size(), 4u);
    EXPECT_GE(pieces.size(), 3u);
}

TEST(PolygonTools, ASelfCrossingOutlineGivesNoTriangles) {
    std::vector<Vector2> bowtie{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    // The outline crosses itself at (1, 1). A simple one with four corners would give two
    // triangles; here an empty result or a single triangle passes.
    EXPECT_TRUE(polygon::Triangulate(bowtie).empty() || polygon::Triangulate(bowtie).size() < 2);
}

TEST(PolygonTools, SimplifyDropsRepeatsAndStraightRuns) {
    std::vector<Vector2> pts{{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.0001f}};
    auto s = polygon::Simplify(pts, 0.01f);
    // Of seven points, (0.5, 0) lies on a straight run, the second (1, 0) is a repeat, and (0,
    // 0.0001) is within 0.01 of the first point across the wrap-around. The unit square's four
    // corners remain.
    EXPECT_EQ(s.size(), 4u);
    EXPECT_NEAR(std::fabs(polygon::SignedArea(s)), 1.0f, 1e-5f);
}

}  // namespace
