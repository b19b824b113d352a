#pragma once
// Taps as a finger would: a press and a release at one screen point.
#include <string>

#include "engine/math/vector2.h"

namespace engine {
class GameObject;
}

namespace flipline::driver {

struct TapAim {
    engine::Vector2 point;  // screen pixels, origin bottom-left
    std::string error;      // why the object cannot be tapped
};

// The centre of a UI object, provided it is active, on screen and not covered by another
// touch target (a touch there would reach it, its parent or a child of it).
TapAim AimAt(const engine::GameObject* object);
// A point given as on screenshots (origin top-left); off-screen points are an error.
TapAim AimAtPixel(float x, float y);

// Queues the press and the release; both reach the game over the next two frames.
void TapAt(engine::Vector2 point);

}  // namespace flipline::driver
