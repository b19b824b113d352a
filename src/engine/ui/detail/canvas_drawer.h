#pragma once
// Internal: turns the graphics of the canvases into batched device draws. Consecutive graphics
// that sample the same texture under the same clip rectangle go out as one DrawGeometry.
#include <vector>

#include "engine/math/rect.h"
#include "engine/render/graphics_device.h"
#include "engine/ui/detail/canvas_walk.h"
#include "engine/ui/detail/ui_pictures.h"

namespace engine::detail {

class CanvasDrawer {
  public:
    // Maps screen space (what canvases use) onto the device, which may differ in size;
    // `pictures` (may be null) keeps resting textured graphics as pictures of their size.
    CanvasDrawer(GraphicsDevice& device, float screenWidth, float screenHeight,
                 UiPictures* pictures = nullptr);
    void Add(Graphic* g, const WalkState& state);
    // Sends what is pending and clears the clip rectangle.
    void Finish();
    int drawCalls() const { return drawCalls_; }

  private:
    Vector2 ToDevice(Vector3 world) const;
    // The graphic's picture (filling scratch_ with its quad), or null to draw its mesh.
    Texture* Picture(Graphic* g, const UiMesh& mesh, Texture* tex, Color tint);
    Rect ClipToDevice(const Rect& screen) const;
    void Flush();

    GraphicsDevice& device_;
    float sx_, sy_, screenHeight_;
    std::vector<Vertex2D> vertices_;
    std::vector<int> indices_;
    std::vector<Vertex2D> scratch_;
    std::vector<Vertex2D> plain_;  // scratch_ untinted
    std::vector<int> quadIndices_;
    UiPictures* pictures_;
    Texture* texture_ = nullptr;
    bool clipped_ = false;
    Rect clip_;  // device pixels
    bool deviceClipped_ = false;
    Rect deviceClip_;
    int drawCalls_ = 0;
};

}  // namespace engine::detail
