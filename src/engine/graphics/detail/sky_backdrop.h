#pragma once
// Internal: the sky gradient over a whole camera picture.
#include <memory>

#include "engine/graphics/render_stats.h"
#include "engine/math/color.h"

namespace engine {
class GraphicsDevice;
class Texture;
}  // namespace engine

namespace engine::detail {

class SkyBackdrop {
  public:
    // Fills the current target; a see-through sky goes over `behind`.
    void Draw(GraphicsDevice& device, Color top, Color bottom, Color behind, int width, int height,
              RenderStats& stats);

  private:
    void Refresh(Color top, Color bottom);
    std::shared_ptr<Texture> texture_;
    Color top_, bottom_;
};

}  // namespace engine::detail
