#include "terrain/terrain_mesh.h"

#include <algorithm>

#include "engine/physics/polygon_tools.h"

namespace terrain {

using engine::Vector2;
using engine::Vector3;

namespace {

class MeshWriter {
  public:
    explicit MeshWriter(TerrainMesh& m) : m_(m) {}
    // a, b, c counter-clockwise seen from where `normal` points.
    void Triangle(Vector3 a, Vector3 b, Vector3 c, Vector3 normal, bool top) {
        uint32_t base = static_cast<uint32_t>(m_.vertices.size());
        for (Vector3 v : {a, b, c}) {
            m_.vertices.push_back(v);
            m_.normals.push_back(normal);
        }
        m_.triangles.insert(m_.triangles.end(), {base, base + 1, base + 2});
        m_.topStrip.push_back(top ? 1 : 0);
    }
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal, bool top) {
        Triangle(a, b, c, normal, top);
        Triangle(a, c, d, normal, top);
    }

  private:
    TerrainMesh& m_;
};

// Seen from the viewer (looking along +z, y up, x right) the front face's counter-clockwise
// order is the plane's clockwise one, as z points away.
void FrontQuad(MeshWriter& w, Vector2 a, Vector2 b, Vector2 c, Vector2 d, float z, bool top) {
    // a-b-c-d counter-clockwise in the plane; reversed for the viewer.
    w.Quad({a.x, a.y, z}, {d.x, d.y, z}, {c.x, c.y, z}, {b.x, b.y, z}, {0, 0, -1}, top);
}

// The band swept along z over the edge a->b, facing `outward` (in the plane).
void Band(MeshWriter& w, Vector2 a, Vector2 b, Vector2 outward, const MeshSettings& s, bool top) {
    Vector3 n{outward.x, outward.y, 0.0f};
    Vector3 a0{a.x, a.y, s.zFront}, b0{b.x, b.y, s.zFront}, b1{b.x, b.y, s.zBack},
        a1{a.x, a.y, s.zBack};
    // Wound so that the cross product of the edges points along n.
    Vector3 e1 = b0 - a0, e2 = a1 - a0;
    Vector3 cross = Vector3::Cross(e1, e2);
    if (Vector3::Dot(cross, n) >= 0.0f)
        w.Quad(a0, b0, b1, a1, n, top);
    else
        w.Quad(a0, a1, b1, b0, n, top);
}

Vector2 LeftNormal(Vector2 a, Vector2 b) {
    Vector2 d = (b - a).normalized();
    return {-d.y, d.x};
}

void BuildOpen(const std::vector<Vector2>& pts, float baseDepth, const MeshSettings& s,
               MeshWriter& w) {
    float lowest = pts.front().y;
    for (Vector2 p : pts)
        lowest = std::min(lowest, p.y);
    float base = lowest - baseDepth;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        Vector2 a = pts[i], b = pts[i + 1];
        float lipA = std::min(s.lipHeight, a.y - base), lipB = std::min(s.lipHeight, b.y - base);
        Vector2 la{a.x, a.y - lipA}, lb{b.x, b.y - lipB};
        FrontQuad(w, la, lb, b, a, s.zFront, true);
        FrontQuad(w, {a.x, base}, {b.x, base}, lb, la, s.zFront, false);
        // Left-to-right surface: its left normal points up, out of the ground.
        Band(w, a, b, LeftNormal(a, b), s, true);
    }
}

void BuildClosed(const std::vector<Vector2>& outline, const MeshSettings& s, MeshWriter& w) {
    std::vector<Vector2> pts = outline;
    if (engine::polygon::SignedArea(pts) < 0.0f) std::reverse(pts.begin(), pts.end());
    for (auto& t : engine::polygon::Triangulate(pts)) {
        Vector2 a = pts[t[0]], b = pts[t[1]], c = pts[t[2]];
        w.Triangle({a.x, a.y, s.zFront}, {c.x, c.y, s.zFront}, {b.x, b.y, s.zFront}, {0, 0, -1},
                   false);
    }
    for (size_t i = 0; i < pts.size(); ++i) {
        Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
        // Counter-clockwise outline: the outward normal is on the right.
        Vector2 out = -LeftNormal(a, b);
        Band(w, a, b, out, s, out.y >= s.topMinNormalY);
    }
}

}  // namespace

void TerrainMesh::Clear() {
    vertices.clear();
    normals.clear();
    triangles.clear();
    topStrip.clear();
}

TerrainMesh BuildTerrainMesh(const std::vector<Vector2>& surface, bool closed, float baseDepth,
                             const MeshSettings& settings) {
    TerrainMesh mesh;
    if (surface.size() < (closed ? 3u : 2u)) return mesh;
    MeshWriter w(mesh);
    if (closed)
        BuildClosed(surface, settings, w);
    else
        BuildOpen(surface, baseDepth, settings, w);
    return mesh;
}

}  // namespace terrain
