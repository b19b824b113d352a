// Triangulation and extruded shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/graphics/extrusion.h"
#include "engine/graphics/triangulation.h"

namespace {

using namespace engine;

// Checks Triangulate by area and by point sampling, and the meshes of Extrusion::Build by sorting
// their triangles by facing. ConcaveOutlines feeds the same awkward outlines to both. Cross2 gives
// twice the signed area of a triangle, positive when a, b, c run counter-clockwise, and the
// winding and inside tests for triangles rest on it. Classify turns a mesh into counts, areas and
// wall colours, and checks the winding on the way, so a test that calls it checks that too.
float Cross2(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Even-odd test: follows a level line from p towards +x and flips the result at each edge crossed,
// so either winding works. Comparing both ends with the same > counts a corner on the line once at
// most and skips level edges, repeated points included, which would otherwise divide by zero.
bool InsidePolygon(const std::vector<Vector2>& poly, Vector2 p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    }
    return in;
}

// Accepts both windings. A point on an edge gives a zero and counts as outside, so a sample on an
// edge shared by two triangles would be found in neither.
bool StrictlyInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    float d1 = Cross2(a, b, p), d2 = Cross2(b, c, p), d3 = Cross2(c, a, p);
    return (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
}

struct Outline {
    const char* name;
    std::vector<Vector2> points;
};

// Corners are listed without repeating the first at the end. Besides concave corners, the set
// holds one clockwise outline and one with collinear and duplicate points.
std::vector<Outline> ConcaveOutlines() {
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        // Corners are 36 degrees apart, with even ones at radius 3 and odd ones at radius 1, so
        // every second corner is a notch.
        float a = 2 * Mathf::PI * i / 10, r = i % 2 ? 1.0f : 3.0f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    // A bar with four teeth standing on it.
    std::vector<Vector2> comb = {{0, 0}, {7, 0}, {7, 3}};
    // Walks the top edge from right to left. The first tooth's right corner (7, 3) is already in
    // the list, so t = 3 adds only (6, 3), (6, 1) and (5, 1).
    for (int t = 3; t >= 0; --t) {
        if (t < 3) comb.push_back({t * 2.0f + 1.0f, 3});
        comb.push_back({t * 2.0f, 3});
        if (t > 0) comb.push_back({t * 2.0f, 1});
        comb.push_back({t * 2.0f - 1.0f, 1});
    }
    // The last round also adds (-1, 1), the foot of a gap left of the bar, which does not belong
    // to the outline.
    comb.pop_back();
    std::vector<Vector2> clockwiseL = {{0, 0}, {0, 4}, {1, 4}, {1, 1}, {3, 1}, {3, 0}};
    return {
        {"L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 4}, {0, 4}}},
        {"clockwise L", clockwiseL},
        {"star", star},
        {"comb", comb},
        {"straight runs and repeats",
         {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {4, 0}, {4, 2}, {2, 1}, {0, 2}, {0, 1}}},
        {"ramp", {{0, 0}, {6, 0}, {6, 0.5f}, {5.5f, 0.5f}, {0, 2.5f}}},
    };
}

TEST(TriangulationTest, ConcaveOutlinesAreCoveredExactlyOnce) {
    for (const Outline& o : ConcaveOutlines()) {
        SCOPED_TRACE(o.name);
        std::vector<int> tris = Triangulate(o.points);
        // The loops below read indices in threes, so a stray index must end the test here.
        ASSERT_EQ(tris.size() % 3, 0u);
        double area = 0;
        for (size_t i = 0; i < tris.size(); i += 3) {
            Vector2 a = o.points[tris[i]], b = o.points[tris[i + 1]], c = o.points[tris[i + 2]];
            // Being strict, this also rules out triangles without area, and it holds for the
            // clockwise outline too.
            EXPECT_GT(Cross2(a, b, c), 0.0f) << "triangles run counter-clockwise";
            area += Cross2(a, b, c) * 0.5;
        }
        // SignedArea is negative for a clockwise outline, hence fabs; the clockwise L gives 6.
        // Area alone could hide an overlap that makes up for a gap, which is why the sampling
        // follows.
        EXPECT_NEAR(area, std::fabs(SignedArea(o.points)), 1e-3);
        // Every sample inside the outline lies in exactly one triangle, none outside in any.
        Vector2 lo = o.points[0], hi = o.points[0];
        for (Vector2 p : o.points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        // The uneven offsets and steps keep samples away from the edges, where the strict triangle
        // test would count no cover at all.
        for (float y = lo.y + 0.0731f; y < hi.y; y += 0.137f)
            for (float x = lo.x + 0.0517f; x < hi.x; x += 0.129f) {
                int covering = 0;
                for (size_t i = 0; i < tris.size(); i += 3)
                    covering += StrictlyInTriangle({x, y}, o.points[tris[i]], o.points[tris[i + 1]],
                                                   o.points[tris[i + 2]]);
                ASSERT_EQ(covering, InsidePolygon(o.points, {x, y}) ? 1 : 0)
                    << "at " << x << ", " << y;
            }
    }
}

TEST(TriangulationTest, TooFewCornersGiveNothing) {
    EXPECT_TRUE(Triangulate(std::vector<Vector2>{}).empty());
    EXPECT_TRUE(Triangulate(std::vector<Vector2>{{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(Triangulate(std::vector<Vector2>{{0, 0}, {1, 1}, {2, 2}}).empty());  // no area
}

// Triangles of a mesh grouped by the direction they face.
struct Faces {
    // Walls are the triangles that face neither -z (front) nor +z (back).
    int front = 0, back = 0, walls = 0;
    double frontArea = 0;
    // A normal.y of 0.894 is stored under 9. Walls with the same key share one entry, and the last
    // one read sets its colour.
    std::map<int, Color> colorByNormalY;  // wall colour by rounded normal.y * 10
};

// Takes normal and colour from the first vertex of each triangle, so it relies on them being the
// same across the triangle's corners.
Faces Classify(const Mesh& m) {
    Faces f;
    const auto& v = m.vertices();
    const auto& n = m.normals();
    const auto& t = m.triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        Vector3 normal = n[t[i]];
        // Each triangle faces its normal: clockwise seen from that side.
        EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), normal), 0.0f);
        if (normal.z < -0.99f) {
            ++f.front;
            // The cross product's length is twice the triangle's area.
            f.frontArea += Vector3::Cross(b - a, c - a).magnitude() * 0.5;
        } else if (normal.z > 0.99f) {
            ++f.back;
        } else {
            ++f.walls;
            f.colorByNormalY[static_cast<int>(std::lround(normal.y * 10))] = m.ColorAt(t[i]);
        }
    }
    return f;
}

TEST(ExtrusionTest, ClosedPolygonsHaveFrontBackAndAWallPerEdge) {
    for (const Outline& o : ConcaveOutlines()) {
        SCOPED_TRACE(o.name);
        ExtrudedShape s = ExtrudedShape::Polygon(o.points, -0.5f, 0.5f);
        Mesh m = Extrusion::Build(s);
        Faces f = Classify(m);
        // Holds the number of triangles in the flat outline, which the front and the back must
        // each match.
        int corners = static_cast<int>(Triangulate(o.points).size() / 3);
        EXPECT_EQ(f.front, corners);
        EXPECT_EQ(f.back, corners);
        EXPECT_NEAR(f.frontArea, std::fabs(SignedArea(o.points)), 1e-3);
        // An exact comparison is fine, as 0.5 has an exact float value and the depths should reach
        // the mesh unchanged.
        EXPECT_EQ(m.bounds().min().z, -0.5f);
        EXPECT_EQ(m.bounds().max().z, 0.5f);
    }
    // A box: 2 + 2 front and back, 2 per side.
    Faces box = Classify(Extrusion::Build(ExtrudedShape::Box(Rect(0, 0, 2, 1))));
    EXPECT_EQ(box.front, 2);
    EXPECT_EQ(box.back, 2);
    EXPECT_EQ(box.walls, 8);
    EXPECT_NEAR(box.frontArea, 2.0, 1e-5);
}

TEST(ExtrusionTest, UpwardWallsTakeTheTopColourOthersTheSideColour) {
    ExtrudedShape ramp = ExtrudedShape::Polygon({{0, 0}, {4, 0}, {4, 1}, {0, 3}});
    ramp.topColor = Color::green();
    ramp.sideColor = Color::gray();
    ramp.frontColor = Color::red();
    Faces f = Classify(Extrusion::Build(ramp));
    EXPECT_EQ(f.colorByNormalY.at(-10), Color::gray());  // bottom
    // Both upright ends fall under key 0, so this sees the colour of whichever comes later in the
    // mesh.
    EXPECT_EQ(f.colorByNormalY.at(0), Color::gray());    // vertical ends
    // The slope's normal rises steeply enough to count as the walkable top.
    ASSERT_EQ(f.colorByNormalY.size(), 3u);
    // The slope from (4, 1) to (0, 3) has a normal.y of 4 / sqrt(20) = 0.894, key 9, the largest
    // of the keys -10, 0 and 9.
    EXPECT_EQ(f.colorByNormalY.rbegin()->second, Color::green());
    // A too steep face is a side: a triangle standing on its tip has no top.
    ExtrudedShape spike = ExtrudedShape::Polygon({{0, 0}, {0.2f, 0}, {0.1f, 3}});
    spike.topColor = Color::green();
    spike.sideColor = Color::gray();
    for (auto& [ny, c] : Classify(Extrusion::Build(spike)).colorByNormalY)
        EXPECT_EQ(c, Color::gray()) << ny;
}

TEST(ExtrusionTest, GroundIsFilledToItsBaseWithAGrassBandUnderTheSurface) {
    std::vector<Vector2> surface;
    for (int i = 0; i <= 40; ++i)
        surface.push_back({i * 0.5f, 1.0f + std::sin(i * 0.4f)});
    for (bool monotone : {true, false}) {
        SCOPED_TRACE(monotone ? "along x" : "with an overhang");
        std::vector<Vector2> line = surface;
        if (!monotone)
            line.insert(line.begin() + 20, Vector2(line[20].x - 0.3f, line[20].y + 0.4f));
        ExtrudedShape s = ExtrudedShape::Ground(line, -3.0f, -1.0f, 1.0f);
        s.topBand = 0.25f;
        s.topColor = Color::green();
        s.frontColor = Color(0.5f, 0.3f, 0.1f);
        s.backFace = false;
        Mesh m = Extrusion::Build(s);
        Faces f = Classify(m);
        EXPECT_EQ(f.back, 0);
        // Sample the front face: dirt deep down, grass just under the line, nothing above.
        const auto& v = m.vertices();
        const auto& t = m.triangles();
        // Finds the colour seen at p on the front face, or clear where no triangle covers it.
        auto colourAt = [&](Vector2 p) {
            Color found = Color::clear();
            for (size_t i = 0; i < t.size(); i += 3) {
                // All three corners must lie at the front depth of -1. Walls also have corners
                // further back, so they drop out.
                if (v[t[i]].z != -1.0f || v[t[i + 1]].z != -1.0f || v[t[i + 2]].z != -1.0f)
                    continue;
                if (StrictlyInTriangle(p, v[t[i]].xy(), v[t[i + 1]].xy(), v[t[i + 2]].xy()))
                    found = m.ColorAt(t[i]);  // later faces draw over earlier ones
            }
            return found;
        };
        for (float x = 0.31f; x < 19.5f; x += 1.37f) {
            // The added point lifts the line here, so the sine below no longer tells where the
            // surface is.
            if (!monotone && std::fabs(x - 10.0f) < 0.8f) continue;  // around the overhang
            // Undoes the spacing of 0.5 to get the same sine as the surface points. Straight
            // pieces between them stray from the curve by about 0.02 at most, well within the 0.1
            // used below.
            float y = 1.0f + std::sin(x / 0.5f * 0.4f);
            EXPECT_EQ(colourAt({x, y + 0.1f}), Color::clear()) << x;
            // With a band of 0.25, a point 0.1 below the line lies in the grass and one 0.6 below
            // lies in the dirt.
            EXPECT_EQ(colourAt({x, y - 0.1f}), Color::green()) << x;
            EXPECT_EQ(colourAt({x, y - 0.6f}), s.frontColor) << x;
            EXPECT_EQ(colourAt({x, -2.9f}), s.frontColor) << x;
            // The base is at -3, so -2.9 is still filled and -3.1 is already outside.
            EXPECT_EQ(colourAt({x, -3.1f}), Color::clear()) << x;
        }
        // The surface walls are the top; the ends and the bottom are sides.
        EXPECT_EQ(f.colorByNormalY.at(-10), s.sideColor);
        // Key 10 needs a normal.y of at least 0.95, which the nearly level pieces around crests
        // and troughs have.
        EXPECT_EQ(f.colorByNormalY.at(10), Color::green());
    }
}

TEST(ExtrusionTest, OnlyTheSurfaceLineCanBeTheTop) {
    // Filled upwards to a base above it (rock hanging from a ceiling): the closing edge up
    // there faces up but is not ground anyone stands on.
    ExtrudedShape s = ExtrudedShape::Ground({{0, 0}, {2, -1}, {4, 0}}, 3.0f);
    s.topColor = Color::green();
    s.sideColor = Color::gray();
    Faces f = Classify(Extrusion::Build(s));
    // The wall facing straight up is the closing edge at y = 3; the surface line itself faces down
    // in this shape.
    EXPECT_EQ(f.colorByNormalY.at(10), Color::gray());
    // A 4 x 3 rectangle above y = 0 plus the dip below it, a triangle of 4 * 1 / 2 = 2.
    EXPECT_NEAR(f.frontArea, 4 * 3 + 2, 1e-4);
}

TEST(ExtrusionTest, DepthSlicesCutTheWallsInDepth) {
    ExtrudedShape s = ExtrudedShape::Box(Rect(0, 0, 1, 1), -2.0f, 2.0f);
    s.depthSlices = 4;
    Mesh m = Extrusion::Build(s);
    Faces f = Classify(m);
    // Four sides, two triangles for each piece of wall, four slices in depth: 32.
    EXPECT_EQ(f.walls, 4 * 2 * 4);
    for (size_t i = 0; i < m.triangles().size(); i += 3) {
        float z0 = m.vertices()[m.triangles()[i]].z, z1 = z0;
        for (int k = 1; k < 3; ++k) {
            z0 = std::min(z0, m.vertices()[m.triangles()[i + k]].z);
            z1 = std::max(z1, m.vertices()[m.triangles()[i + k]].z);
        }
        // The depth of 4 cut into 4 slices leaves 1 for each, with a little room for rounding.
        // Front and back triangles pass with a depth of 0.
        EXPECT_LE(z1 - z0, 1.0f + 1e-5f);
    }
}

TEST(ExtrusionTest, DegenerateOutlinesGiveAnEmptyMesh) {
    EXPECT_EQ(Extrusion::Build(ExtrudedShape::Polygon({{0, 0}, {1, 0}})).triangleCount(), 0);
    // Four points but only two distinct places: the outline runs out and back along one line, so
    // there is nothing to fill or wall in.
    EXPECT_EQ(
        Extrusion::Build(ExtrudedShape::Polygon({{0, 0}, {1, 0}, {1, 0}, {0, 0}})).triangleCount(),
        0);
    // A single surface point makes no line, so no walls may be built down to the base.
    EXPECT_EQ(Extrusion::Build(ExtrudedShape::Ground({{0, 1}}, 0)).triangleCount(), 0);
}

}  // namespace
