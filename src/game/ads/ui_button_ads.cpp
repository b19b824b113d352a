/*
 * Plays a repeating rock and pulse on a button while it is enabled. AnimHightLight resets the pose
 * and starts AttentionLoop, which waits for each tween to end before going on, and OnDisable stops
 * both the tweens and the coroutine. Nothing moves until Start has taken the rectangle.
 */
#include "game/ads/ui_button_ads.h"

#include "engine/math/quaternion.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace flipline {

void UIButtonAds::Start() {
    rectTransform = dynamic_cast<engine::RectTransform*>(transform());
}

void UIButtonAds::OnEnable() {
    // The first enabling comes before Start has taken the rectangle: no loop then.
    if (rectTransform) AnimHightLight();
}

void UIButtonAds::OnDisable() {
    if (rectTransform) engine::DOTween::Kill(rectTransform);
    isActive = false;
    if (loop_) StopCoroutine(loop_);
    loop_ = {};
}

// A tween killed midway can leave the button tilted or enlarged, so each new loop begins from the
// neutral pose.
void UIButtonAds::Rest() {
    rectTransform->setLocalScale(engine::Vector3::one());
    rectTransform->setLocalRotation(engine::Quaternion::identity());
}

void UIButtonAds::AnimHightLight() {
    if (!rectTransform) return;
    Rest();
    engine::DOTween::Kill(rectTransform);
    // Stops an earlier loop, so a repeated call does not leave two running on one rectangle.
    if (loop_) StopCoroutine(loop_);
    isActive = true;
    loop_ = StartCoroutine(AttentionLoop());
}

engine::Routine UIButtonAds::AttentionLoop() {
    const float d = _highlightDuration;
    // The waits and tweens of one round add up to d: for d = 2, 0.6 + 0.2 + 0.2 + 0.2 + 0.4 + 0.4
    // seconds.
    while (isActive) {
        co_await engine::WaitForSeconds(d * 0.3f);
        engine::TweenRef rock = engine::DOPunchRotation(rectTransform, {0, 0, _rotateAngle},
                                                        d * 0.1f, 2 * _strength, 1.0f)
                                    .SetEase(engine::Ease::Linear);
        auto rocked = [rock] { return !rock.IsActive(); };
        co_await engine::WaitUntil(rocked);
        co_await engine::WaitForSeconds(d * 0.1f);
        engine::TweenRef back = engine::DOPunchRotation(rectTransform, {0, 0, -_rotateAngle},
                                                        d * 0.1f, 2 * _strength, 1.0f)
                                    .SetEase(engine::Ease::Linear);
        auto rockedBack = [back] { return !back.IsActive(); };
        co_await engine::WaitUntil(rockedBack);
        co_await engine::WaitForSeconds(d * 0.2f);
        float s = _scaleExtra;
        engine::TweenRef pulse =
            engine::DOPunchScale(rectTransform, {s, s, s}, d * 0.2f, _strength, 1.0f);
        auto pulsed = [pulse] { return !pulse.IsActive(); };
        co_await engine::WaitUntil(pulsed);
    }
}

}  // namespace flipline
