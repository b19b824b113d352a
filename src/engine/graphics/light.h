#pragma once
// A directional light (the sun): it shines along its Transform's forward axis and lights every
// lit material by Dot(normal, towards the light).
#include "engine/component.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {

enum class LightType { Directional };

class Light : public Behaviour {
  public:
    ~Light() override;

    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;

    // The way the light travels (the Transform's forward axis).
    Vector3 direction() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
