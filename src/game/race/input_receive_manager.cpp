/*
 * Turns a new touch outside a race into a ripple and, over the UI, a click sound. Update reads the
 * touch, Click plays the sound under a lock that ReleaseClick lifts later, and Ripple restarts one
 * shared image whatever Click decided.
 */
#include "game/race/input_receive_manager.h"

#include "engine/audio/audio_clip.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/sound_fx.h"
#include "game/core/helpers.h"
#include "game/race/race_flow.h"

namespace flipline {

void InputReceiveManager::Start() {
    if (!soundFX) soundFX = SoundFX::Instance();
    isClick = false;
    SoundFX* fx = soundFX.get();
    // The lock lasts as long as the sound; without a sound or a clip it lasts 0.5 s.
    clickTime = fx && fx->click ? fx->click->length() : 0.5f;
}

void InputReceiveManager::Update() {
    if (CurrentRaceFlow().isOnRace() || engine::Input::touchCount() == 0) return;
    engine::Touch touch = engine::Input::GetTouch(0);
    // Just the first phase of a touch counts, so a finger held down gives one tap.
    if (touch.phase != engine::TouchPhase::Began) return;
    lastTouch = touch.position;
    isOverUI = Helpers::isOverUI();
    if (isOverUI) Click();
    Ripple(touch.position);
}

void InputReceiveManager::Click() {
    if (isClick) return;
    isClick = true;
    ++clicks_;
    if (SoundFX* fx = soundFX.get()) fx->ClickSnd();
    StartCoroutine(ReleaseClick());
}

engine::Routine InputReceiveManager::ReleaseClick() {
    // Real time, so the lock opens even when the game's time scale is zero.
    co_await engine::WaitForSecondsRealtime(clickTime);
    isClick = false;
}

void InputReceiveManager::Ripple(engine::Vector2 screenPoint) {
    engine::RectTransform* ripple = clickAnim.get();
    engine::Canvas* c = canvas.get();
    if (!ripple || !c) return;
    ++ripples_;
    ripple->setAnchoredPosition(c->ScreenToCanvasPosition(screenPoint));
    ripple->setLocalScale(engine::Vector3::zero());
    ripple->gameObject()->SetActive(true);
    // The earlier tween has to go first, or its completion would hide the ripple that a second
    // quick tap has just shown.
    engine::DOTween::Kill(ripple);
    engine::Ref<engine::RectTransform> held(ripple);
    engine::DOScale(ripple, 1.0f, kRippleSeconds)
        .SetEase(easeType)
        .SetUpdate(true)
        .SetTarget(ripple)
        .OnComplete([held] {
            if (held) held->gameObject()->SetActive(false);
        });
}

}  // namespace flipline
