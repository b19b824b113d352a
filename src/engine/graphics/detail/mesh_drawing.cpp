/*
 * Turns a mesh into lit view-space triangles in the draw list. DrawMesh tests the bounds of the
 * whole mesh and then of its runs, moves the vertices it needs into the world's scratch buffer,
 * colours each face and adds it. The buffer is shared with other renderers and overwritten by the
 * next user, which works because the list stores its own projected copies.
 */
#include "engine/graphics/detail/mesh_drawing.h"

#include <vector>

namespace engine::detail {

namespace {

// Uses only the upper 3x3 part, so translation has no effect; a scale of (-1, 1, 1) gives -1.
float Determinant3(const Matrix4x4& m) {
    return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
           m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
           m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

// By the inverse transpose, so normals stay at right angles to scaled surfaces.
Vector3 NormalToWorld(const Matrix4x4& inverse, Vector3 n) {
    // The swapped indices do the transposing. With x scaled by 2, (1, 1, 0) becomes (0.5, 1, 0),
    // so the caller has to normalise.
    return {inverse.at(0, 0) * n.x + inverse.at(1, 0) * n.y + inverse.at(2, 0) * n.z,
            inverse.at(0, 1) * n.x + inverse.at(1, 1) * n.y + inverse.at(2, 1) * n.z,
            inverse.at(0, 2) * n.x + inverse.at(1, 2) * n.y + inverse.at(2, 2) * n.z};
}

bool BoundsVisible(const DrawList& list, const Bounds& b, const Matrix4x4& toView) {
    Vector3 lo = b.min(), hi = b.max();
    Vector3 corners[8];
    // The bits of i pick the corner: 5 is binary 101 and gives hi.x, lo.y, hi.z.
    for (int i = 0; i < 8; ++i)
        corners[i] = toView.MultiplyPoint3x4(
            {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
    return list.MayBeVisible(corners, 8);
}

}  // namespace

void DrawMesh(RenderContext& context, const Mesh& mesh, const Matrix4x4& localToWorld,
              const MeshLook& look) {
    if (mesh.triangleCount() == 0) return;
    const View& view = context.view;
    const Matrix4x4 toView = view.worldToView * localToWorld;
    if (!BoundsVisible(context.list, mesh.bounds(), toView)) return;

    const auto& vertices = mesh.vertices();
    const int count = mesh.vertexCount();
    std::vector<ViewVertex>& v = context.world.scratchVertices();
    // Entries may still hold another mesh's data, so toViewSpace must fill a range before
    // addTriangles reads it.
    v.resize(vertices.size());
    const bool textured = look.texture && mesh.hasUv();
    auto toViewSpace = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            v[i].position = toView.MultiplyPoint3x4(vertices[i]);
            Vector2 uv = textured ? mesh.uv()[i] : Vector2();
            // Flips v to the device's top-left origin: 0.25 becomes 0.75.
            v[i].uv = {uv.x, 1.0f - uv.y};
        }
    };
    const auto* normals = look.lit ? &mesh.normals() : nullptr;
    const Matrix4x4 inverse = look.lit ? localToWorld.inverse() : Matrix4x4();
    // A mirroring transform turns the winding round.
    const bool mirrored = Determinant3(localToWorld) < 0.0f;

    DrawState state{textured ? look.texture : nullptr, look.blend, look.sortingOrder,
                    look.depthBias, look.cullBackFaces};
    const auto& tris = mesh.triangles();
    auto addTriangles = [&](size_t first, size_t end) {
        for (size_t t = first; t + 2 < end; t += 3) {
            int a = tris[t], b = tris[t + 1], c = tris[t + 2];
            // Skips a triangle whose indices would read outside the vertex arrays.
            if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
            Color light = Color::white();
            if (normals) {
                // The sum needs no division by three, since normalising removes the length.
                Vector3 n = (*normals)[a] + (*normals)[b] + (*normals)[c];
                light = view.lighting.At(NormalToWorld(inverse, n).normalized());
            }
            // Vertices shared by several faces are recoloured for each one, so the triangle must
            // be added before the next is lit. Alpha comes from the base colour alone, so light
            // and emission never change transparency.
            for (int k : {a, b, c}) {
                Color base = look.color * mesh.ColorAt(k);
                Color lit = base * light + look.emission;
                lit.a = base.a;
                v[k].color = lit;
            }
            // Swapping two corners restores the winding that the list's back-face test expects.
            if (mirrored)
                context.list.AddTriangle(v[a], v[c], v[b], state);
            else
                context.list.AddTriangle(v[a], v[b], v[c], state);
        }
    };
    const auto& runs = mesh.triangleRuns();
    if (runs.empty()) {
        toViewSpace(0, count);
        addTriangles(0, tris.size());
        return;
    }
    // Long meshes (the ground of a whole level) are mostly out of sight: only the runs of
    // triangles that may be seen are transformed and added, in their order.
    for (const Mesh::TriangleRun& run : runs) {
        if (!BoundsVisible(context.list, run.bounds, toView)) continue;
        // A run's triangles may use only vertices from this range; others would hold stale
        // positions.
        toViewSpace(run.firstVertex, run.endVertex);
        size_t first = static_cast<size_t>(run.firstTriangle) * 3;
        // Runs count triangles, the index list counts corners: first 10 with count 4 covers
        // indices 30 up to 42.
        addTriangles(first, first + static_cast<size_t>(run.triangleCount) * 3);
    }
}

}  // namespace engine::detail
