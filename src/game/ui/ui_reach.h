#pragma once
// Whether a touch at a screen point would reach a UI object: the topmost touch target there is
// the object, one of its children or one of its parents. The game driver aims its taps with it
// and the gamepad presses only buttons a finger could press.
#include "engine/math/vector2.h"

namespace engine {
class GameObject;
}

namespace flipline {

// The topmost touch target at a screen point (pixels, origin bottom-left), if any.
engine::GameObject* TopTouchTarget(engine::Vector2 point);
bool TouchWouldReach(const engine::GameObject* object, engine::Vector2 point);

}  // namespace flipline
