/*
 * Builds flat white silhouette geometry and hangs it on game objects as unlit children whose
 * colour can change later. A polygon is first grown outwards, then triangulated and appended to a
 * mesh, which goes onto a child object with its own material. Recolouring finds those children
 * again by their name, so the name ties the two steps together.
 */
#include "bike/outline.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/triangulation.h"
#include "engine/math/mathf.h"

namespace bike {

using engine::Vector2;
using engine::Vector3;

namespace {

// SetOutlineColor recognises outlines by this name alone, so any renderer under the root whose
// object bears it is recoloured too.
constexpr const char* kOutlineName = "Outline";

Vector2 OutwardNormal(Vector2 a, Vector2 b, float winding) {
    Vector2 d = (b - a).normalized();
    // Counter-clockwise outlines have the outside on the right of each edge.
    return Vector2{d.y, -d.x} * winding;
}

}  // namespace

std::vector<Vector2> GrownOutline(const std::vector<Vector2>& outline, float by) {
    size_t n = outline.size();
    if (n < 3) return outline;
    // The sign flips the normals of clockwise polygons, so both windings grow outwards.
    float winding = engine::SignedArea(outline) >= 0.0f ? 1.0f : -1.0f;
    std::vector<Vector2> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        Vector2 prev = outline[(i + n - 1) % n], at = outline[i], next = outline[(i + 1) % n];
        // A point that coincides with a neighbour has no edge direction; it is kept in place so
        // the result has as many points as the input.
        if ((at - prev).sqrMagnitude() < 1e-12f || (next - at).sqrMagnitude() < 1e-12f) {
            out.push_back(at);
            continue;
        }
        Vector2 n0 = OutwardNormal(prev, at, winding), n1 = OutwardNormal(at, next, winding);
        Vector2 bisector = n0 + n1;
        // Where the outline doubles back on itself the two normals cancel, and normalizing their
        // sum would give no direction.
        if (bisector.sqrMagnitude() < 1e-8f) bisector = n0;
        bisector = bisector.normalized();
        // A sharp corner would shoot far out: its mitre is held to twice the width.
        float cosHalf = std::max(Vector2::Dot(bisector, n0), 0.5f);
        // Dividing by the cosine moves both edges by the full width: a square's corner has cosine
        // 0.707, so with a width of 0.1 it moves 0.141 along the diagonal.
        out.push_back(at + bisector * (by / cosHalf));
    }
    return out;
}

void AppendFlat(engine::Mesh& into, const std::vector<Vector2>& outline, float z) {
    if (outline.size() < 3) return;
    std::vector<int> corners = engine::Triangulate(outline);
    std::vector<Vector3> vertices;
    for (Vector2 p : outline)
        vertices.push_back({p.x, p.y, z});
    engine::Mesh piece;
    piece.setVertices(std::move(vertices));
    // White vertices leave the colour to the material, the one thing SetOutlineColor changes.
    piece.setColors(std::vector<engine::Color>(outline.size(), engine::Color::white()));
    piece.setTriangles(std::move(corners));
    into.Append(piece);
}

void AppendFlatRing(engine::Mesh& into, Vector2 centre, float r0, float r1, float z, int segments) {
    for (int i = 0; i < segments; ++i) {
        float a0 = 2.0f * engine::Mathf::PI * float(i) / float(segments);
        float a1 = 2.0f * engine::Mathf::PI * float(i + 1) / float(segments);
        auto at = [&](float r, float a) {
            return Vector2{centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
        };
        // Each segment is a quad with four vertices of its own, so 24 segments add 96.
        AppendFlat(into, {at(r0, a0), at(r1, a0), at(r1, a1), at(r0, a1)}, z);
    }
}

engine::MeshRenderer* AddOutline(engine::GameObject& owner, std::shared_ptr<engine::Mesh> mesh) {
    auto* g = engine::GameObject::Create(kOutlineName, owner.transform());
    g->AddComponent<engine::MeshFilter>()->setSharedMesh(std::move(mesh));
    auto* renderer = g->AddComponent<engine::MeshRenderer>();
    auto material = std::make_shared<engine::Material>(kDarkOutline, kOutlineName);
    material->lit = false;
    renderer->setSharedMaterial(std::move(material));
    return renderer;
}

void SetOutlineColor(engine::GameObject& root, engine::Color color) {
    for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>(true))
        if (r->gameObject()->name() == kOutlineName && r->sharedMaterial())
            r->sharedMaterial()->color = color;
}

engine::Color OutlineFor(engine::Color skyTop) {
    // The weights sum to 1, green counting most: a sky of (0.1, 0.2, 0.3) gives about 0.18 and
    // gets the pale rim.
    float light = 0.299f * skyTop.r + 0.587f * skyTop.g + 0.114f * skyTop.b;
    // Behind the rider the upper sky and the far hills, as dark as it on these levels.
    return light < 0.24f ? engine::Color::FromHex(0xF2E6D2u) : kDarkOutline;
}

}  // namespace bike
