#pragma once
// The sky: a vertical gradient over the whole screen, drawn first by every camera that clears
// to the sky (CameraClearFlags::Sky). The first enabled one in the scene is used.
#include "engine/component.h"
#include "engine/math/color.h"

namespace engine {

class SkyGradient : public Behaviour {
  public:
    ~SkyGradient() override;

    Color topColor = Color(0.26f, 0.52f, 0.86f, 1.0f);
    Color bottomColor = Color(0.78f, 0.88f, 0.96f, 1.0f);

    // The colour at a height on the screen (0 bottom, 1 top).
    Color ColorAt(float viewportY) const { return Color::Lerp(bottomColor, topColor, viewportY); }

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
