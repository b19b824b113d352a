#pragma once
// A spinning decoration (a turning sign, a wind vane): it turns about the vertical axis at
// 100 degrees a second of frame time, from the world angles it had before the first frame.
#include "engine/component.h"
#include "engine/math/vector3.h"

namespace flipline {

class Rotate : public engine::Behaviour {
  public:
    static constexpr float kDegreesPerSecond = 100.0f;

    // World Euler angles; the y angle grows.
    engine::Vector3 angle;

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace flipline
