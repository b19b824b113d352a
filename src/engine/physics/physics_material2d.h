#pragma once
// Surface properties of a collider.
namespace engine {

struct PhysicsMaterial2D {
    float friction = 0.4f;
    // 0: no bounce, 1: keeps all its speed.
    float bounciness = 0.0f;
};

}  // namespace engine
