/*
 * Moves one element from an offset to its rest position while scaling it up, with a tween driven
 * by a single progress value. PreAnimIn puts the element in its starting state and AnimIn runs
 * from wherever it then stands; both first make sure the rest position has been recorded.
 */
#include "game/ui/ui_anim_base.h"

#include <algorithm>
#include <memory>

#include "engine/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace flipline {

void UIAnimBase::Start() {
    TakeRest();
}

bool UIAnimBase::TakeRest() {
    if (!restTaken_) {
        // Marked before the lookup, so an object without a RectTransform is not searched again on
        // later calls.
        restTaken_ = true;
        rectTransform_ = dynamic_cast<engine::RectTransform*>(transform());
        if (rectTransform_) {
            engine::Vector3 p = rectTransform_->localPosition();
            orginPos_ = {p.x, p.y};
        }
    }
    return rectTransform_ != nullptr;
}

void UIAnimBase::PlaceAt(engine::Vector2 position) {
    engine::Vector3 p = rectTransform_->localPosition();
    rectTransform_->setLocalPosition({position.x, position.y, p.z});
}

void UIAnimBase::OnDisable() {
    // Completing rather than dropping the tween leaves the element at rest and at full size, and
    // runs onDone.
    if (rectTransform_) engine::DOTween::Kill(rectTransform_, true);
}

void UIAnimBase::PreAnimIn() {
    if (!TakeRest()) return;
    engine::DOTween::Kill(rectTransform_, true);
    PlaceAt(orginPos_ + offsetIn);
    rectTransform_->setLocalScale(engine::Vector3::zero());
}

void UIAnimBase::AnimIn(std::function<void()> onDone) {
    if (!TakeRest() || !gameObject()->activeSelf()) return;
    engine::Vector3 now = rectTransform_->localPosition();
    engine::Vector2 from{now.x, now.y};
    // Both tween callbacks outlive this call, so they share the progress value through the heap.
    auto t = std::make_shared<float>(0.0f);
    engine::DOTween::To<float>(
        [t] { return *t; },
        [this, t, from](float v) {
            *t = v;
            if (useFade) rectTransform_->setLocalScale(engine::Vector3::one() * v);
            // The scale may overshoot but the path may not: at v = 1.1 a growing element is 1.1
            // times its size and already at its rest position.
            PlaceAt(engine::Vector2::LerpUnclamped(from, orginPos_, std::clamp(v, 0.0f, 1.0f)));
        },
        1.0f, timeIn)
        .SetDelay(delayIn)
        .SetEase(easeIn)
        .SetUpdate(true)
        .SetTarget(rectTransform_)
        .SetLink(gameObject())
        .OnComplete([this, onDone = std::move(onDone)] {
            rectTransform_->setLocalScale(engine::Vector3::one());
            PlaceAt(orginPos_);
            if (onDone) onDone();
        });
}

}  // namespace flipline
