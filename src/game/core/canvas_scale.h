#pragma once
// Keeps a canvas readable on screens narrower than 16:9: there the canvas scaler follows the
// width (match 0), so the whole reference width stays on screen. Wider screens keep the
// scaler as configured.
#include "engine/component.h"

namespace flipline {

class CanvasScale : public engine::Behaviour {
  public:
    static constexpr float kWideAspect = 1.7777778f;

  protected:
    void Awake() override;
};

}  // namespace flipline
