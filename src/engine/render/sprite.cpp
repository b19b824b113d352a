/*
 * Makes a sprite that covers a whole texture, and converts a sprite's pixel rect to texture
 * coordinates.
 */
#include "engine/render/sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> t, std::string name,
                                            float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    // Measured before the next line moves t away and leaves it null.
    s->rect = t ? Rect(0, 0, float(t->width()), float(t->height())) : Rect();
    s->texture = std::move(t);
    s->name = name.empty() && s->texture ? s->texture->name() : std::move(name);
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

Rect Sprite::uv() const {
    if (!texture) return Rect(0, 0, 1, 1);
    float w = float(texture->width()), h = float(texture->height());
    // In a 128-pixel-wide texture, x 32 becomes 0.25.
    return Rect(rect.x / w, rect.y / h, rect.width / w, rect.height / h);
}

}  // namespace engine
