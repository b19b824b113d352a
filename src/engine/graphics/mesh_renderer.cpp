/*
 * Joins the mesh of the MeshFilter beside it with a material and passes both to DrawMesh. The own_
 * flag tells whether material_ may be edited here: material() clones once and sets it,
 * setSharedMaterial clears it. Without a filter or mesh, nothing is drawn and the bounds are
 * empty.
 */
#include "engine/graphics/mesh_renderer.h"

#include "engine/game_object.h"
#include "engine/graphics/detail/mesh_drawing.h"
#include "engine/graphics/mesh_filter.h"

namespace engine {

void MeshRenderer::setSharedMaterial(MaterialPtr m) {
    material_ = std::move(m);
    own_ = false;
}

Material* MeshRenderer::material() {
    if (!own_) {
        material_ = material_ ? material_->Clone() : std::make_shared<Material>();
        own_ = true;
    }
    return material_.get();
}

void MeshRenderer::setMaterial(MaterialPtr m) {
    material_ = std::move(m);
    // A null material is not owned, so a later material() call still creates one instead of
    // returning null.
    own_ = material_ != nullptr;
}

Bounds MeshRenderer::bounds() const {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh() || filter->sharedMesh()->vertexCount() == 0) return {};
    return TransformBounds(filter->sharedMesh()->bounds(), transform()->localToWorldMatrix());
}

void MeshRenderer::Draw(detail::RenderContext& context) const {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return;
    // Stands in when no material is set, so the mesh is drawn with the default look.
    const Material fallback;
    const Material& m = material_ ? *material_ : fallback;
    detail::MeshLook look;
    look.color = m.color;
    look.emission = m.emission;
    look.lit = m.lit;
    look.texture = m.mainTexture.get();
    look.cullBackFaces = cullBackFaces;
    look.sortingOrder = sortingOrder;
    look.depthBias = sortingOffset;
    detail::DrawMesh(context, *filter->sharedMesh(), transform()->localToWorldMatrix(), look);
}

}  // namespace engine
