/*
 * Renderers join the graphics world when enabled and leave when disabled or destroyed, provided
 * Find still returns a world.
 */
#include "engine/graphics/renderer.h"

#include "engine/graphics/detail/graphics_world.h"

namespace engine {

Renderer::~Renderer() {
    if (auto* world = detail::GraphicsWorld::Find()) world->Remove(this);
}

void Renderer::OnEnable() {
    detail::GraphicsWorld::Get().Add(this);
}

void Renderer::OnDisable() {
    if (auto* world = detail::GraphicsWorld::Find()) world->Remove(this);
}

}  // namespace engine
