#pragma once
// Internal: collects flat-shaded faces into a Mesh, each face with its own vertices and the
// corner order that makes it face its normal.
#include <string>
#include <vector>

#include "engine/graphics/mesh.h"

namespace engine::detail {

class MeshBuilder {
  public:
    // Skips faces with no area.
    void Triangle(Vector3 a, Vector3 b, Vector3 c, Vector3 normal, Color color);
    // Corners in order around a convex quad.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal, Color color);
    int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }
    Mesh Finish(std::string name);

  private:
    std::vector<Vector3> vertices_, normals_;
    std::vector<Color> colors_;
    std::vector<int> triangles_;
};

}  // namespace engine::detail
