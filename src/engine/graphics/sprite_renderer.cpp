/*
 * Turns a sprite into one textured quad. The corners are laid out round the pivot in object space,
 * and both the bounds and the drawing start from them. Drawing takes them to view space, drops
 * quads that cannot be seen and hands the rest to the context's list with a single sorting depth.
 */
#include "engine/graphics/sprite_renderer.h"

#include "engine/graphics/detail/graphics_world.h"
#include "engine/transform.h"

namespace engine {

namespace {

// Corners in the object's own space, clockwise from the bottom-left as seen from -z.
void LocalCorners(const Sprite& s, Vector3 out[4]) {
    // The floor avoids dividing by zero. A 100 x 50 pixel sprite at 100 per unit with pivot (0.5,
    // 0.5) spans -0.5..0.5 by -0.25..0.25.
    Vector2 size = s.size() / std::max(s.pixelsPerUnit, 1e-6f);
    float x0 = -s.pivot.x * size.x, y0 = -s.pivot.y * size.y;
    float x1 = x0 + size.x, y1 = y0 + size.y;
    out[0] = {x0, y0, 0};
    out[1] = {x0, y1, 0};
    out[2] = {x1, y1, 0};
    out[3] = {x1, y0, 0};
}

}  // namespace

Vector2 SpriteRenderer::size() const {
    if (!sprite) return {};
    return sprite->size() / std::max(sprite->pixelsPerUnit, 1e-6f);
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return {};
    Vector3 c[4];
    LocalCorners(*sprite, c);
    // Corners 0 and 2 are the opposite ones, bottom-left and top-right, so they serve as min and
    // max.
    return TransformBounds(Bounds::FromMinMax(c[0], c[2]), transform()->localToWorldMatrix());
}

void SpriteRenderer::Draw(detail::RenderContext& context) const {
    if (!sprite || !sprite->texture || color.a <= 0.0f) return;
    Vector3 corners[4];
    LocalCorners(*sprite, corners);
    const Matrix4x4 toView = context.view.worldToView * transform()->localToWorldMatrix();
    for (Vector3& c : corners)
        c = toView.MultiplyPoint3x4(c);
    if (!context.list.MayBeVisible(corners, 4)) return;

    // Texture rows run top-down: the sprite's top edge takes the rect's first row.
    Rect uv = sprite->uv();
    float u0 = uv.x, u1 = uv.x + uv.width, vTop = uv.y, vBottom = uv.y + uv.height;
    // Flipping swaps texture coordinates only, so the corners keep their order and place.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);
    detail::ViewVertex q[4] = {{corners[0], color, {u0, vBottom}},
                               {corners[1], color, {u0, vTop}},
                               {corners[2], color, {u1, vTop}},
                               {corners[3], color, {u1, vBottom}}};
    detail::DrawState state{sprite->texture.get(), BlendMode::Alpha, sortingOrder, sortingOffset,
                            false};
    // The mean of the corners stands for the whole quad, even when it is tilted.
    float depth = (corners[0].z + corners[1].z + corners[2].z + corners[3].z) * 0.25f;
    context.list.AddQuad(q[0], q[1], q[2], q[3], state, depth);
}

}  // namespace engine
