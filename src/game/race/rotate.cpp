#include "game/race/rotate.h"

#include <cmath>

#include "engine/time.h"
#include "engine/transform.h"

namespace flipline {

void Rotate::Start() {
    angle = transform()->eulerAngles();
}

void Rotate::Update() {
    // Kept within a turn, so a long race does not wear the angle's precision down.
    angle.y = std::fmod(angle.y + engine::Time::deltaTime() * kDegreesPerSecond, 360.0f);
    transform()->setEulerAngles(angle);
}

}  // namespace flipline
