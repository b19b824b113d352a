/*
 * The scene's ambient light lives in the graphics world, and both accessors reach it there.
 */
#include "engine/graphics/render_settings.h"

#include "engine/graphics/detail/graphics_world.h"

namespace engine {

Color RenderSettings::ambientLight() {
    return detail::GraphicsWorld::Get().ambient;
}

void RenderSettings::setAmbientLight(Color c) {
    detail::GraphicsWorld::Get().ambient = c;
}

}  // namespace engine
