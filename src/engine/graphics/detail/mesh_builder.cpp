/*
 * Collects triangles into growing arrays and moves them into a Mesh at the end. No vertex is
 * shared between triangles, so each keeps its own flat normal and colour.
 */
#include "engine/graphics/detail/mesh_builder.h"

#include <utility>

namespace engine::detail {

void MeshBuilder::Triangle(Vector3 a, Vector3 b, Vector3 c, Vector3 normal, Color color) {
    Vector3 face = Vector3::Cross(b - a, c - a);
    float facing = Vector3::Dot(face, normal);
    // The cross product is twice the area long, so this drops triangles smaller than about 5e-8
    // square units.
    if (face.sqrMagnitude() < 1e-14f) return;
    if (facing < 0.0f) std::swap(b, c);  // clockwise seen from the side the normal points to
    int base = static_cast<int>(vertices_.size());
    for (const Vector3& p : {a, b, c}) {
        vertices_.push_back(p);
        normals_.push_back(normal);
        colors_.push_back(color);
    }
    triangles_.insert(triangles_.end(), {base, base + 1, base + 2});
}

void MeshBuilder::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal, Color color) {
    Triangle(a, b, c, normal, color);
    Triangle(a, c, d, normal, color);
}

// The arrays are moved out, so the builder is reset to a known empty state and can start another
// mesh.
Mesh MeshBuilder::Finish(std::string name) {
    Mesh m;
    m.setVertices(std::move(vertices_));
    m.setNormals(std::move(normals_));
    m.setColors(std::move(colors_));
    m.setTriangles(std::move(triangles_));
    m.name = std::move(name);
    *this = MeshBuilder();
    return m;
}

}  // namespace engine::detail
