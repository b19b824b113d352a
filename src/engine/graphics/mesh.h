#pragma once
// Triangles in an object's own space, with per-vertex colours, normals and texture coordinates.
// A Mesh is a plain value; renderers share one through MeshPtr.
//
// Winding: a triangle's front is the side from which its corners run clockwise (the side its
// normal points to). Seen from a camera at -z, a front face facing it is clockwise on screen.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/bounds.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Mesh {
  public:
    std::string name;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    void setVertices(std::vector<Vector3> v);
    // Three vertex indices per triangle.
    const std::vector<int>& triangles() const { return triangles_; }
    void setTriangles(std::vector<int> t);
    // One per vertex, or empty (then every vertex is white).
    const std::vector<Color>& colors() const { return colors_; }
    void setColors(std::vector<Color> c);
    // One per vertex; made from the triangles when none were given (or their count is wrong).
    const std::vector<Vector3>& normals() const;
    void setNormals(std::vector<Vector3> n);
    // Texture coordinates, 0..1 from the bottom-left of the texture; one per vertex or empty.
    const std::vector<Vector2>& uv() const { return uv_; }
    void setUv(std::vector<Vector2> uv);

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }
    bool hasColors() const { return colors_.size() == vertices_.size() && !colors_.empty(); }
    bool hasUv() const { return uv_.size() == vertices_.size() && !uv_.empty(); }
    Color ColorAt(int vertex) const;

    // Vertex normals averaged from the faces around each vertex (weighted by area). Meshes that
    // should look faceted give each face its own vertices.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const;
    // Consecutive triangles in runs of up to kTriangleRun, each with the bounds and the range
    // of vertices it uses: renderers skip the runs out of sight (long ground, merged props).
    // Empty for meshes too small to be worth it.
    static constexpr int kTriangleRun = 32;
    struct TriangleRun {
        int firstTriangle = 0;
        int triangleCount = 0;
        int firstVertex = 0;  // the vertices its triangles use lie in [firstVertex, endVertex)
        int endVertex = 0;
        Bounds bounds;
    };
    const std::vector<TriangleRun>& triangleRuns() const;
    // Bumped by every change, so users can keep derived data.
    uint64_t version() const { return version_; }

    void Clear();
    // Adds another mesh's triangles, moved by a matrix (props merged into one renderer).
    void Append(const Mesh& other, const Matrix4x4& placement = Matrix4x4::identity());
    // One vertex colour for the whole mesh.
    void SetColor(Color c);

    // A rectangle in the xy plane facing -z, with texture coordinates over the whole texture.
    static Mesh Quad(Vector2 size, Vector2 pivot = {0.5f, 0.5f}, Color c = Color::white());
    // A box centred on the origin, each face with its own vertices (faceted shading).
    static Mesh Box(Vector3 size, Color c = Color::white());

  private:
    void Touch();
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    std::vector<Color> colors_;
    std::vector<Vector2> uv_;
    std::vector<Vector3> givenNormals_;
    mutable std::vector<Vector3> madeNormals_;
    mutable bool normalsStale_ = true;
    mutable Bounds bounds_;
    mutable bool boundsStale_ = true;
    mutable std::vector<TriangleRun> runs_;
    mutable bool runsStale_ = true;
    uint64_t version_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
