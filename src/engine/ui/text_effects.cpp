/*
 * Rebuilds a graphic's mesh as tinted, shifted copies followed by the untouched original. Shadow
 * does all the work, and Outline only supplies different offsets. Each setter marks the graphic's
 * vertices dirty so that its mesh is built again.
 */
#include "engine/ui/text_effects.h"

#include "engine/game_object.h"

namespace engine {

// Setters may run before the component is attached to an object, when there is no graphic to look
// up.
void Shadow::Touch() {
    if (!gameObject()) return;
    if (auto* g = GetComponent<Graphic>()) g->SetVerticesDirty();
}

void Shadow::setEffectColor(Color c) {
    color_ = c;
    Touch();
}

void Shadow::setEffectDistance(Vector2 d) {
    distance_ = d;
    Touch();
}

void Shadow::setUseGraphicAlpha(bool on) {
    useGraphicAlpha_ = on;
    Touch();
}

void Shadow::ModifyMesh(UiMesh& mesh) {
    std::vector<Vector2> offsets;
    Offsets(offsets);
    if (offsets.empty() || mesh.vertices.empty()) return;
    UiMesh out;
    out.vertices.reserve(mesh.vertices.size() * (offsets.size() + 1));
    out.indices.reserve(mesh.indices.size() * (offsets.size() + 1));
    auto append = [&](Vector2 offset, bool tinted) {
        // Indices are relative to their own copy: in the second copy of a four-vertex quad, index
        // 2 becomes 6.
        int base = static_cast<int>(out.vertices.size());
        for (UIVertex v : mesh.vertices) {
            v.position += offset;
            if (tinted) {
                float a = color_.a * (useGraphicAlpha_ ? v.color.a : 1.0f);
                v.color = color_.WithAlpha(a);
            }
            out.vertices.push_back(v);
        }
        for (int i : mesh.indices)
            out.indices.push_back(base + i);
    };
    for (Vector2 o : offsets)
        append(o, true);
    // The original goes last so that its triangles are drawn over the copies.
    append({}, false);
    mesh = std::move(out);
}

void Outline::Offsets(std::vector<Vector2>& out) const {
    Vector2 d = effectDistance();
    out.push_back({d.x, d.y});
    out.push_back({d.x, -d.y});
    out.push_back({-d.x, d.y});
    out.push_back({-d.x, -d.y});
}

}  // namespace engine
