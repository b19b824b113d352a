// Mesh data: normals made when missing, bounds, merging.
#include <gtest/gtest.h>

#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh.h"
#include "graphics_fixture.h"

namespace {

using namespace engine;

TEST(MeshTest, NormalsAreMadeFromTheWindingWhenNoneWereGiven) {
    Mesh m;
    // Clockwise seen from -z: the front faces the camera of a side view.
    m.setVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    m.setTriangles({0, 1, 2, 0, 2, 3});
    ASSERT_EQ(m.normals().size(), 4u);
    for (Vector3 n : m.normals())
        EXPECT_EQ(n, Vector3(0, 0, -1));
    // A normal count that does not match the vertices is ignored.
    m.setNormals({Vector3::up()});
    EXPECT_EQ(m.normals()[3], Vector3(0, 0, -1));
    m.setVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});  // now a floor facing up
    EXPECT_EQ(m.normals()[0], Vector3(0, 1, 0));
}

TEST(MeshTest, BoundsFollowTheVertices) {
    Mesh m = Mesh::Box({2, 4, 6});
    EXPECT_EQ(m.bounds().size(), Vector3(2, 4, 6));
    EXPECT_EQ(m.bounds().center, Vector3(0, 0, 0));
    m.setVertices({{1, 1, 1}, {3, -1, 2}});
    EXPECT_EQ(m.bounds().min(), Vector3(1, -1, 1));
    EXPECT_EQ(m.bounds().max(), Vector3(3, 1, 2));
}

TEST(MeshTest, AppendPlacesTheOtherMeshAndKeepsEveryStreamWhole) {
    Mesh a = Mesh::Quad({1, 1});  // has colours, normals and texture coordinates
    Mesh b;
    b.setVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    b.setTriangles({0, 1, 2});
    a.Append(b, Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 180, 0), Vector3::one()));
    EXPECT_EQ(a.vertexCount(), 7);
    EXPECT_EQ(a.triangleCount(), 3);
    EXPECT_TRUE(a.hasColors());
    EXPECT_TRUE(a.hasUv());
    EXPECT_EQ(a.vertices()[4], Vector3(10, 0, 0));
    EXPECT_EQ(a.triangles()[6], 4);
    // The turned part faces the other way; the first part kept its normals.
    EXPECT_NEAR(a.normals()[5].z, 1.0f, 1e-5f);
    EXPECT_EQ(a.normals()[0], Vector3(0, 0, -1));
    a.Append(a);
    EXPECT_EQ(a.vertexCount(), 14);
}

}  // namespace

namespace {

// A strip of `quads` unit squares along x from x = 0, each in its own colour, every face with
// its own vertices (as the ground is made).
Mesh Strip(int first, int quads) {
    std::vector<Vector3> v;
    std::vector<int> t;
    std::vector<Color> c;
    for (int i = first; i < first + quads; ++i) {
        float x = static_cast<float>(i);
        int k = static_cast<int>(v.size());
        v.insert(v.end(), {{x, 0, 0}, {x, 1, 0}, {x + 1, 1, 0}, {x + 1, 0, 0}});
        Color col = Color::FromBytes(static_cast<uint8_t>(40 + (i * 37) % 200),
                                     static_cast<uint8_t>((i * 91) % 256), 120);
        c.insert(c.end(), {col, col, col, col});
        t.insert(t.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
    }
    Mesh m;
    m.setVertices(std::move(v));
    m.setTriangles(std::move(t));
    m.setColors(std::move(c));
    return m;
}

TEST(MeshTest, TriangleRunsCoverEveryTriangleOnceInOrderAndFollowChanges) {
    Mesh small = Strip(0, 10);
    EXPECT_TRUE(small.triangleRuns().empty()) << "not worth it for a few triangles";
    Mesh m = Strip(0, 300);
    const auto& runs = m.triangleRuns();
    ASSERT_FALSE(runs.empty());
    int next = 0;
    for (const Mesh::TriangleRun& run : runs) {
        EXPECT_EQ(run.firstTriangle, next);
        EXPECT_LE(run.triangleCount, Mesh::kTriangleRun);
        for (int i = run.firstTriangle * 3; i < (run.firstTriangle + run.triangleCount) * 3; ++i) {
            int k = m.triangles()[static_cast<size_t>(i)];
            EXPECT_GE(k, run.firstVertex);
            EXPECT_LT(k, run.endVertex);
            Vector3 p = m.vertices()[static_cast<size_t>(k)];
            EXPECT_TRUE(p.x >= run.bounds.min().x && p.x <= run.bounds.max().x);
        }
        next += run.triangleCount;
    }
    EXPECT_EQ(next, m.triangleCount());
    // Moved, the runs are worked out again.
    std::vector<Vector3> moved = m.vertices();
    for (Vector3& p : moved)
        p.x += 1000.0f;
    m.setVertices(moved);
    EXPECT_GE(m.triangleRuns().front().bounds.min().x, 1000.0f);
}

using LongMeshTest = graphics_test::HeadlessTest;

// A long mesh seen in part draws exactly the pixels the part alone would, and skips the runs
// out of sight before doing any work on them.
TEST_F(LongMeshTest, DrawsOnlyWhatMayBeSeenAndTheSamePixelsAsThePartAlone) {
    MakeCamera({150.5f, 0.5f, -10.0f});
    auto* whole = graphics_test::MeshObject(std::make_shared<Mesh>(Strip(0, 300)), {},
                                            Color::white(), "Whole");
    Frame();
    std::vector<uint8_t> withWhole = pixels;
    RenderStats s = Graphics::lastFrameStats();
    EXPECT_LT(s.trianglesSubmitted, 200) << "the runs far from the camera were skipped";
    EXPECT_GT(s.trianglesDrawn, 0);

    whole->gameObject()->SetActive(false);
    graphics_test::MeshObject(std::make_shared<Mesh>(Strip(120, 61)), {}, Color::white(), "Part");
    Frame();
    EXPECT_EQ(pixels, withWhole);
}

}  // namespace
