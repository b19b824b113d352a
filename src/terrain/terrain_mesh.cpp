/*
 * Turns a sampled surface into flat-shaded triangles. An open surface gets a front face down to a
 * level base plus a band swept back in depth over each edge; a closed outline gets a triangulated
 * front and bands all round. Both paths append to one mesh through MeshWriter, which keeps its
 * arrays in step.
 */
#include "terrain/terrain_mesh.h"

#include <algorithm>

#include "engine/physics/polygon_tools.h"
#include "terrain/detail/mesh_writer.h"
#include "terrain/terrain_face.h"

namespace terrain {

using detail::MeshWriter;
using engine::Vector2;
using engine::Vector3;

namespace {

// The band swept along z over the edge a->b, facing `outward` (in the plane).
void Band(MeshWriter& w, Vector2 a, Vector2 b, Vector2 outward, const MeshSettings& s,
          Shade shade) {
    Vector3 n{outward.x, outward.y, 0.0f};
    Vector3 a0{a.x, a.y, s.zFront}, b0{b.x, b.y, s.zFront}, b1{b.x, b.y, s.zBack},
        a1{a.x, a.y, s.zBack};
    // Wound so that the cross product of the edges points along n.
    Vector3 e1 = b0 - a0, e2 = a1 - a0;
    Vector3 cross = Vector3::Cross(e1, e2);
    // For a=(0,0), b=(1,0), zFront 0 and zBack 1 the cross product is (0,-1,0); against an upward
    // n the dot is -1, so the other winding is used.
    if (Vector3::Dot(cross, n) >= 0.0f)
        w.Quad(a0, b0, b1, a1, n, shade);
    else
        w.Quad(a0, a1, b1, b0, n, shade);
}

Vector2 LeftNormal(Vector2 a, Vector2 b) {
    Vector2 d = (b - a).normalized();
    return {-d.y, d.x};
}

void BuildOpen(const std::vector<Vector2>& pts, float baseDepth, const MeshSettings& s,
               TerrainMesh& mesh) {
    // The base is level: heights 3 and 1 with a baseDepth of 5 put it at -4.
    float lowest = pts.front().y;
    for (Vector2 p : pts)
        lowest = std::min(lowest, p.y);
    BuildFrontFace(pts, lowest - baseDepth, s, mesh);
    MeshWriter w(mesh);
    // Left-to-right surface: its left normal points up, out of the ground.
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        Band(w, pts[i], pts[i + 1], LeftNormal(pts[i], pts[i + 1]), s, Shade::Top);
}

void BuildClosed(const std::vector<Vector2>& outline, const MeshSettings& s, MeshWriter& w) {
    std::vector<Vector2> pts = outline;
    // The outward normals below rely on counter-clockwise order, so a clockwise outline is
    // reversed in the copy.
    if (engine::polygon::SignedArea(pts) < 0.0f) std::reverse(pts.begin(), pts.end());
    for (auto& t : engine::polygon::Triangulate(pts)) {
        Vector2 a = pts[t[0]], b = pts[t[1]], c = pts[t[2]];
        // b and c trade places because the viewer looks along +z.
        w.Triangle({a.x, a.y, s.zFront}, {c.x, c.y, s.zFront}, {b.x, b.y, s.zFront}, {0, 0, -1},
                   Shade::Front);
    }
    for (size_t i = 0; i < pts.size(); ++i) {
        // The modulo closes the outline: with four points, the last edge runs from point 3 to
        // point 0.
        Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
        // Counter-clockwise outline: the outward normal is on the right.
        Vector2 out = -LeftNormal(a, b);
        Band(w, a, b, out, s, out.y >= s.topMinNormalY ? Shade::Top : Shade::Side);
    }
}

}  // namespace

void TerrainMesh::Clear() {
    vertices.clear();
    normals.clear();
    triangles.clear();
    topStrip.clear();
    shades.clear();
}

TerrainMesh BuildTerrainMesh(const std::vector<Vector2>& surface, bool closed, float baseDepth,
                             const MeshSettings& settings) {
    TerrainMesh mesh;
    // Too few points give an empty mesh; this also keeps BuildOpen from calling front() on an
    // empty surface.
    if (surface.size() < (closed ? 3u : 2u)) return mesh;
    if (closed) {
        MeshWriter w(mesh);
        BuildClosed(surface, settings, w);
    } else {
        BuildOpen(surface, baseDepth, settings, mesh);
    }
    return mesh;
}

}  // namespace terrain
