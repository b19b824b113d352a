#pragma once
// A picture cut from a texture, shared by world sprites and UI images.
#include <memory>
#include <string>

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/texture.h"

namespace engine {

struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;                  // pixels in the texture, origin top-left
    Vector2 pivot{0.5f, 0.5f};  // 0..1 from the bottom-left of the rect
    float pixelsPerUnit = 100.0f;
    Vector4 border;  // left, bottom, right, top pixels kept unscaled (9-slice)
    std::string name;

    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> t, std::string name = {},
                                               float pixelsPerUnit = 100.0f);
    Vector2 size() const { return {rect.width, rect.height}; }
    // Texture coordinates of the rect (0..1, v down).
    Rect uv() const;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
