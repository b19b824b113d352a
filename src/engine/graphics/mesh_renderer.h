#pragma once
// Draws the MeshFilter's mesh on the same object with a material, lit by the scene's lights.
//
// Materials: renderers share a material until one calls material(), which gives it a copy of
// its own (made once, then kept): changing that copy changes only this renderer.
#include "engine/graphics/renderer.h"
#include "engine/render/material.h"

namespace engine {

class MeshRenderer : public Renderer {
  public:
    // The material drawn with: the shared one, or this renderer's own copy once made.
    const MaterialPtr& sharedMaterial() const { return material_; }
    // Draws with a shared material from now on (any own copy is dropped).
    void setSharedMaterial(MaterialPtr m);
    // This renderer's own material, copied from the shared one on first use.
    Material* material();
    // Makes `m` this renderer's own material.
    void setMaterial(MaterialPtr m);
    bool hasOwnMaterial() const { return own_; }

    // Two-sided by default: sides of extruded shapes are seen from either side at an angle.
    bool cullBackFaces = false;

    Bounds bounds() const override;

  protected:
    void Draw(detail::RenderContext& context) const override;

  private:
    MaterialPtr material_;
    bool own_ = false;
};

}  // namespace engine
