/*
 * Keeps the light registered with the graphics world while it is enabled; removal goes through
 * Find(), so disabling or destroying it copes with no world.
 */
#include "engine/graphics/light.h"

#include "engine/graphics/detail/graphics_world.h"
#include "engine/transform.h"

namespace engine {

Light::~Light() {
    if (auto* world = detail::GraphicsWorld::Find()) world->Remove(this);
}

Vector3 Light::direction() const {
    return transform()->forward();
}

void Light::OnEnable() {
    detail::GraphicsWorld::Get().Add(this);
}

void Light::OnDisable() {
    if (auto* world = detail::GraphicsWorld::Find()) world->Remove(this);
}

}  // namespace engine
