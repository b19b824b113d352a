#pragma once
// Internal: turns the graphics of the canvases into batched device draws. Consecutive graphics
// that sample the same texture under the same clip rectangle go out as one DrawGeometry.
#include <vector>

#include "engine/math/rect.h"
#include "engine/render/graphics_device.h"
#include "engine/ui/detail/canvas_walk.h"

namespace engine::detail {

class CanvasDrawer {
  public:
    // Maps screen space (what canvases use) onto the device, which may differ in size.
    CanvasDrawer(GraphicsDevice& device, float screenWidth, float screenHeight);
    void Add(Graphic* g, const WalkState& state);
    // Sends what is pending and clears the clip rectangle.
    void Finish();
    int drawCalls() const { return drawCalls_; }

  private:
    Vector2 ToDevice(Vector3 world) const;
    Rect ClipToDevice(const Rect& screen) const;
    void Flush();

    GraphicsDevice& device_;
    float sx_, sy_, screenHeight_;
    std::vector<Vertex2D> vertices_;
    std::vector<int> indices_;
    std::vector<Vertex2D> scratch_;
    Texture* texture_ = nullptr;
    bool clipped_ = false;
    Rect clip_;  // device pixels
    bool deviceClipped_ = false;
    Rect deviceClip_;
    int drawCalls_ = 0;
};

}  // namespace engine::detail
