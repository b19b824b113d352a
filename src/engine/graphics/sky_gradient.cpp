/*
 * Keeps the sky registered with the graphics world while enabled; disabling or destroying it
 * removes it if the world still exists.
 */
#include "engine/graphics/sky_gradient.h"

#include "engine/graphics/detail/graphics_world.h"

namespace engine {

SkyGradient::~SkyGradient() {
    if (auto* world = detail::GraphicsWorld::Find()) world->Remove(this);
}

void SkyGradient::OnEnable() {
    detail::GraphicsWorld::Get().Add(this);
}

void SkyGradient::OnDisable() {
    if (auto* world = detail::GraphicsWorld::Find()) world->Remove(this);
}

}  // namespace engine
