#pragma once
// Pop-in of one element (a button, a badge): PreAnimIn hides it at an offset, AnimIn grows and
// moves it back to its rest position. Screens call PreAnimIn when they start to show and
// AnimIn when their entry has finished. Runs on unscaled time.
#include <functional>

#include "engine/component.h"
#include "engine/math/vector2.h"
#include "engine/tween/ease.h"

namespace engine {
class RectTransform;
}

namespace flipline {

class UIAnimBase : public engine::Behaviour {
  public:
    // Scene data.
    // Also grow the element from nothing (the size follows the curve, overshoot included).
    bool useFade = true;
    engine::Ease easeIn = engine::Ease::InOutBounce;
    engine::Vector2 offsetIn{1.0f, 1.0f};
    float timeIn = 0.5f;
    float delayIn = 0.0f;

    void PreAnimIn();
    // Nothing (and no onDone) while the element's own object is inactive.
    void AnimIn(std::function<void()> onDone = nullptr);
    void SetCustomDelay(float delay) { delayIn = delay; }

    engine::Vector2 orginPos() const { return orginPos_; }

  protected:
    void Start() override;
    void OnDisable() override;

  private:
    // The rest position is taken once: before the first frame, or on first use if that
    // comes earlier (a screen that pops its elements in the frame it first shows).
    bool TakeRest();
    void PlaceAt(engine::Vector2 position);

    engine::RectTransform* rectTransform_ = nullptr;
    engine::Vector2 orginPos_;
    bool restTaken_ = false;
};

}  // namespace flipline
