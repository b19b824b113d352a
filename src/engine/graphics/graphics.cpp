/*
 * Forwards the world pass to the shared GraphicsWorld; default stats come back while Find() gives
 * no world.
 */
#include "engine/graphics/graphics.h"

#include "engine/graphics/detail/graphics_world.h"

namespace engine {

void Graphics::RenderWorld(GraphicsDevice& device) {
    detail::GraphicsWorld::Get().RenderWorld(device);
}

RenderStats Graphics::lastFrameStats() {
    auto* world = detail::GraphicsWorld::Find();
    return world ? world->lastStats : RenderStats{};
}

}  // namespace engine
