#pragma once
// Internal: appends flat-shaded triangles, each with its own vertices, to a TerrainMesh.
#include <cstdint>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "terrain/terrain_mesh.h"

namespace terrain::detail {

inline bool InTopStrip(Shade s) {
    return s == Shade::Top || s == Shade::Edge || s == Shade::Layer;
}

class MeshWriter {
  public:
    explicit MeshWriter(TerrainMesh& m) : m_(m) {}
    // a, b, c counter-clockwise seen from where `normal` points.
    void Triangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 normal,
                  Shade shade) {
        uint32_t base = static_cast<uint32_t>(m_.vertices.size());
        for (engine::Vector3 v : {a, b, c}) {
            m_.vertices.push_back(v);
            m_.normals.push_back(normal);
        }
        m_.triangles.insert(m_.triangles.end(), {base, base + 1, base + 2});
        m_.topStrip.push_back(InTopStrip(shade) ? 1 : 0);
        m_.shades.push_back(shade);
    }
    void Quad(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d,
              engine::Vector3 normal, Shade shade) {
        Triangle(a, b, c, normal, shade);
        Triangle(a, c, d, normal, shade);
    }
    // On the front face at depth z, facing the viewer: a, b, c counter-clockwise in the plane
    // (x right, y up), which the viewer, looking along +z, sees turned the other way.
    void FrontTriangle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, float z,
                       Shade shade) {
        Triangle({a.x, a.y, z}, {c.x, c.y, z}, {b.x, b.y, z}, {0, 0, -1}, shade);
    }
    // a-b-c-d counter-clockwise in the plane.
    void FrontQuad(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, engine::Vector2 d,
                   float z, Shade shade) {
        FrontTriangle(a, b, c, z, shade);
        FrontTriangle(a, c, d, z, shade);
    }

  private:
    TerrainMesh& m_;
};

}  // namespace terrain::detail
