#pragma once
// Draws the eye to a button that offers a rewarded advertisement: every 10 s it rocks one way
// and back and then pulses. The loop starts each time the button is shown again (not the first
// time, when the button has only just been built) and stops while it is hidden.
#include "engine/component.h"
#include "engine/routine.h"

namespace engine {
class RectTransform;
}

namespace flipline {

class UIButtonAds : public engine::Behaviour {
  public:
    int _strength = 4;
    float _highlightDuration = 10.0f;
    float _rotateAngle = 4.0f;
    float _scaleExtra = 0.06f;
    engine::RectTransform* rectTransform = nullptr;
    bool isActive = true;

    // Back to rest, then the attention loop from its start.
    void AnimHightLight();

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine AttentionLoop();
    void Rest();
    engine::Coroutine loop_;
};

}  // namespace flipline
