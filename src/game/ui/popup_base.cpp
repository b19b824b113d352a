/*
 * Shows and hides panels by tweening either the CanvasGroup's alpha or the RectTransform's
 * anchored position. SetUp settles which one once, and Show, Hide and MarkShown call it first, so
 * they also work on a panel that has not woken. Show and Hide finish a running tween, callbacks
 * included, before starting their own, and write the state flags after that. An exit ends in
 * RunHideCompleted, which deactivates the object unless a callback has shown it again.
 */
#include "game/ui/popup_base.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/ui_manager.h"

namespace flipline {

void PopupBase::Awake() {
    SetUp();
}

// Panels that start inactive are set up on their first Show or Hide instead.
void PopupBase::SetUp() {
    // The flag makes this a no-op when Show activates the panel for the first time and Awake calls
    // it again.
    if (setUp_) return;
    setUp_ = true;
    rectTransform_ = dynamic_cast<engine::RectTransform*>(transform());
    if (animationIn == PopupAnim::FadeIn || animationOut == PopupAnim::FadeOut) {
        canvasGroup_ = GetComponent<engine::CanvasGroup>();
        if (!canvasGroup_) canvasGroup_ = gameObject()->AddComponent<engine::CanvasGroup>();
    }
    isShow_ = false;
}

// A fading panel passes without a RectTransform. A sliding one would give the tween a null target,
// so Show and Hide return before any callback runs.
bool PopupBase::CanAnimate() const {
    if (rectTransform_ || fades()) return true;
    engine::Debug::LogError("[PopupBase] " + name() + " slides but has no RectTransform");
    return false;
}

bool PopupBase::fades() const {
    return canvasGroup_ != nullptr;
}

// The cast lets this answer before SetUp has run; it gives null on a plain Transform.
engine::RectTransform* PopupBase::rectTransform() const {
    return rectTransform_ ? rectTransform_ : dynamic_cast<engine::RectTransform*>(transform());
}

engine::CanvasGroup* PopupBase::canvasGroup() const {
    return canvasGroup_;
}

void PopupBase::Show(Action actionOnShowStart, Action actionOnShowCompleted,
                     Action actionOnHideCompleted) {
    SetUp();
    if (!CanAnimate()) return;
    // Finishing a running exit first runs its callbacks and deactivates the panel, so the
    // panel is activated only after that.
    if (rectTransform_) engine::DOTween::Kill(rectTransform_, true);
    if (fades()) {
        engine::DOTween::Kill(canvasGroup_, true);
        // Comes after the kill, because finishing the old tween leaves alpha at that tween's end
        // value.
        canvasGroup_->setAlpha(0.0f);
    }
    gameObject()->SetActive(true);
    if (rectTransform_)
        rectTransform_->setAnchoredPosition(UIManager::GetPosBy(rectTransform_, positionStart));

    engine::TweenRef entry = fades() ? engine::DOFade(canvasGroup_, 1.0f, timeAnimationIn)
                                     : engine::DOAnchorPos(rectTransform_, {}, timeAnimationIn);
    entry.SetDelay(timeDelayIn)
        .SetEase(easeIn)
        .SetUpdate(true)
        .OnStart([this, onStart = std::move(actionOnShowStart)] {
            if (onStart) onStart();
            onShowStart.Invoke();
        })
        .OnComplete([this, onShown = std::move(actionOnShowCompleted)] {
            entered_ = true;
            if (onShown) onShown();
            onShowCompleted.Invoke();
            OnShowFinished();
        });

    isShow_ = true;
    entered_ = false;
    // Stored last: finishing an old exit above uses up the stored callback, and would have run
    // this new one at once.
    actionOnHideCompleted_ = std::move(actionOnHideCompleted);
}

void PopupBase::Hide(Action onCompleted, bool /*force*/) {
    SetUp();
    if (!CanAnimate()) return;
    OnHideStarting();
    engine::TweenRef exit;
    if (fades()) {
        engine::DOTween::Kill(canvasGroup_, true);
        exit = engine::DOFade(canvasGroup_, 0.0f, timeAnimationOut);
    } else {
        engine::Vector2 target = UIManager::GetPosBy(rectTransform_, positionOut);
        engine::DOTween::Kill(rectTransform_, true);
        exit = engine::DOAnchorPos(rectTransform_, target, timeAnimationOut);
    }
    exit.SetDelay(timeDelayOut)
        .SetEase(easeOut)
        .SetUpdate(true)
        .OnComplete([this, onCompleted = std::move(onCompleted)]() mutable {
            RunHideCompleted(std::move(onCompleted));
        });
    isShow_ = false;
    // Cleared after the kill, since finishing a running entry sets it to true.
    entered_ = false;
}

void PopupBase::RunHideCompleted(Action onCompleted) {
    // Taken out before it runs, so a callback that shows the panel again keeps its own.
    Action stored = std::move(actionOnHideCompleted_);
    // A moved-from std::function may still hold a target, so it is emptied explicitly.
    actionOnHideCompleted_ = nullptr;
    if (stored) stored();
    onHideCompleted.Invoke();
    if (onCompleted) onCompleted();
    // A callback may have put the panel up again; then it stays.
    if (!isShow_) gameObject()->SetActive(false);
}

// No tween runs here, so no show callback, event or OnShowFinished fires.
void PopupBase::MarkShown() {
    SetUp();
    gameObject()->SetActive(true);
    if (fades()) canvasGroup_->setAlpha(1.0f);
    isShow_ = true;
    entered_ = true;
}

// Call this before the popup is set up: SetUp reads the animation fields once, so a later call
// changes the times but adds no CanvasGroup. The start position matters to a fade too, because
// Show places the panel there.
void FadeInPlace(PopupBase& popup, float timeIn, float timeOut) {
    popup.animationIn = PopupAnim::FadeIn;
    popup.animationOut = PopupAnim::FadeOut;
    popup.positionStart = popup.positionOut = MoveDirection::ParentPosition;
    popup.timeAnimationIn = timeIn;
    popup.timeAnimationOut = timeOut;
}

}  // namespace flipline
