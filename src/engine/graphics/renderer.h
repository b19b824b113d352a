#pragma once
// Base of everything the world pass draws. Every camera draws each enabled renderer on an
// active object; triangles from all renderers are sorted together, back to front.
#include "engine/component.h"
#include "engine/graphics/bounds.h"

namespace engine {

namespace detail {
class GraphicsWorld;
struct RenderContext;
}  // namespace detail

class Renderer : public Behaviour {
  public:
    ~Renderer() override;

    // Higher orders draw later, over lower ones, whatever their depth; within one order the
    // farther triangles draw first.
    int sortingOrder = 0;
    // Added to this renderer's depth when sorting, in world units: negative draws it as if
    // nearer (a rider in front of the bike it sits on).
    float sortingOffset = 0.0f;

    // World-space extents (empty when the renderer has nothing to draw).
    virtual Bounds bounds() const { return {}; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // Adds this renderer's triangles for one camera.
    virtual void Draw(detail::RenderContext& context) const = 0;

  private:
    friend class detail::GraphicsWorld;
};

}  // namespace engine
