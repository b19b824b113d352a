// Mesh data: normals made when missing, bounds, merging.
#include <gtest/gtest.h>

#include "engine/graphics/mesh.h"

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
