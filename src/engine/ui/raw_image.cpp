/*
 * Draws a chosen part of a texture as a single quad over the element's rectangle, falling back to
 * the base Graphic while no texture is set.
 */
#include "engine/ui/raw_image.h"

#include "engine/ui/rect_transform.h"

namespace engine {

void RawImage::setTexture(std::shared_ptr<Texture> t) {
    texture_ = std::move(t);
    SetVerticesDirty();
}

void RawImage::setUvRect(Rect r) {
    uvRect_ = r;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !texture_) return;
    // Joins the anchors so that sizeDelta alone is the size; a 256-pixel-wide texture with uvRect
    // width 0.5 gives 128.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta(
        {float(texture_->width()) * uvRect_.width, float(texture_->height()) * uvRect_.height});
}

Texture* RawImage::mainTexture() const {
    return texture_ ? texture_.get() : Graphic::mainTexture();
}

void RawImage::OnPopulateMesh(UiMesh& mesh) {
    if (!texture_) return Graphic::OnPopulateMesh(mesh);
    mesh.Clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    // Texture rows run top-down; uvRect counts from the bottom.
    Vector2 uvBl{uvRect_.xMin(), 1.0f - uvRect_.yMin()};
    // For a uvRect with y 0 and height 0.5, v runs from 1 at the bottom to 0.5 at the top.
    Vector2 uvTr{uvRect_.xMax(), 1.0f - uvRect_.yMax()};
    mesh.AddQuad(r.min(), r.max(), color(), uvBl, uvTr);
}

}  // namespace engine
