#pragma once
// The world pass as a whole: draw every camera by hand, and what the last frame drew.
#include "engine/graphics/render_stats.h"

namespace engine {

class GraphicsDevice;

class Graphics {
  public:
    // Draws every enabled camera in depth order, as the Presentation's world pass does (for
    // tools that draw without a Presentation).
    static void RenderWorld(GraphicsDevice& device);
    // Totals of the last world pass (all cameras).
    static RenderStats lastFrameStats();
};

}  // namespace engine
