#pragma once
// Tap feedback outside races: a tap on the UI clicks (at most once per click-sound length),
// and every tap shows a ripple where the finger landed.
#include "engine/component.h"
#include "engine/math/vector2.h"
#include "engine/object.h"
#include "engine/tween/ease.h"
#include "game/core/singleton.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace flipline {

class SoundFX;

class InputReceiveManager : public Singleton<InputReceiveManager> {
  public:
    // Scene data.
    engine::Ref<SoundFX> soundFX;
    engine::Ref<engine::RectTransform> clickAnim;
    engine::Ref<engine::Canvas> canvas;
    engine::Ease easeType = engine::Ease::OutBack;
    static constexpr float kRippleSeconds = 0.25f;

    float clickTime = 1.0f;
    bool isClick = false;
    bool isOverUI = true;
    engine::Vector2 lastTouch;
    int clicks() const { return clicks_; }
    int ripples() const { return ripples_; }

  protected:
    void Start() override;
    void Update() override;

  private:
    void Click();
    void Ripple(engine::Vector2 screenPoint);
    engine::Routine ReleaseClick();

    int clicks_ = 0;
    int ripples_ = 0;
};

}  // namespace flipline
