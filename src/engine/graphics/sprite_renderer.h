#pragma once
// A sprite drawn as a textured quad in the world, at its object's depth and sorted with the
// meshes. Its size is the sprite's pixels over its pixels per unit, times the object's scale.
#include "engine/graphics/renderer.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
  public:
    SpritePtr sprite;
    Color color = Color::white();  // multiplies the sprite's pixels (alpha fades it)
    bool flipX = false;
    bool flipY = false;

    // World units before the Transform's scale.
    Vector2 size() const;
    Bounds bounds() const override;

  protected:
    void Draw(detail::RenderContext& context) const override;
};

}  // namespace engine
