/*
 * Runs the splash panel as a chain of coroutines over shared fields. The static calls find the
 * running panel through a per-runtime slot that Awake fills. Show stores the countdown and starts
 * WaitToShow, which switches the content on, fades it in and starts DOAutoHide; that counts down,
 * fills the bar and may end in Hide. elapsedTime can be reset while the countdown runs, and
 * isLoading keeps a further request from starting a second chain.
 */
#include "game/core/splash_loading.h"

#include <algorithm>
#include <exception>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/localized_text.h"
#include "game/ui/ui_kit.h"

namespace flipline {

namespace {

struct SplashSlot {
    engine::Ref<SplashLoading> instance;
};

// Null when no runtime is current, which the lookup and OnDestroy both check for.
SplashSlot* Slot() {
    engine::Runtime* rt = engine::Runtime::TryCurrent();
    return rt ? &rt->Service<SplashSlot>() : nullptr;
}

bool Shown(const engine::Component* c) {
    return c && c->gameObject()->activeInHierarchy();
}

}  // namespace

SplashLoading* SplashLoading::instance() {
    SplashSlot* s = Slot();
    return s ? s->instance.get() : nullptr;
}

// The slot is filled before the content is looked up, so a panel without content is still found by
// instance(); its content stays null and the later steps test for that.
void SplashLoading::Awake() {
    Slot()->instance = this;
    if (!contentTransform && transform()->childCount() > 0)
        contentTransform = transform()->GetChild(0);
    if (!contentTransform) {
        engine::Debug::LogError("[SplashLoading] the panel has no content");
        return;
    }
    content = contentTransform->gameObject();
    if (!canvasGroup) canvasGroup = contentTransform->GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = content->AddComponent<engine::CanvasGroup>();
}

void SplashLoading::OnDestroy() {
    SplashSlot* s = Slot();
    // Cleared only while it still names this panel, so the end of an old panel does not unregister
    // a newer one.
    if (s && s->instance.get() == this) s->instance = nullptr;
}

void SplashLoading::ShowLoading(const std::string& text, float durationAutoHide, bool autoHide) {
    SplashLoading* panel = instance();
    if (!panel) {
        engine::Debug::LogWarning("AdsToast NULL");
        return;
    }
    panel->Show(text, durationAutoHide, autoHide);
}

void SplashLoading::HideLoading() {
    SplashLoading* panel = instance();
    if (!panel) {
        engine::Debug::LogWarning("AdsToast NULL");
        return;
    }
    panel->StopAllCoroutines();
    panel->autoHideStep_ = {};
    panel->Hide();
}

void SplashLoading::Show(const std::string& text, float duration, bool autoHide) {
    // Set before the isLoading test: a countdown already running reads this field each frame, so a
    // repeated request extends it without a new coroutine.
    elapsedTime = duration;
    if (isLoading) return;
    StartCoroutine(WaitToShow(text, autoHide));
}

// The text is taken by value because the coroutine resumes after the caller's string may be gone.
engine::Routine SplashLoading::WaitToShow(std::string text, bool autoHide) {
    co_await engine::WaitForEndOfFrame();
    isLoading = true;
    if (background && !background->sprite() && !backgroundPicture.empty())
        background->setSprite(ui_kit::Picture(backgroundPicture));
    if (content) content->SetActive(true);
    if (loadingObject) loadingObject->SetActive(true);
    SetMessage(text);
    co_await engine::WaitForEndOfFrame();
    if (canvasGroup) {
        engine::DOTween::Kill(canvasGroup);
        engine::DOFade(canvasGroup, 1.0f, kFadeInSeconds).SetUpdate(true);
    }
    // Only one countdown runs: a showing that was asked for twice keeps the latest.
    if (autoHideStep_) StopCoroutine(autoHideStep_);
    autoHideStep_ = StartCoroutine(DOAutoHide(autoHide));
}

void SplashLoading::SetMessage(const std::string& text) {
    if (!Shown(message)) return;
    try {
        Localize(message, text);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("[SplashLoading] the message could not be set: ") +
                                e.what());
    }
}

// Each step adds dt / time left to the bar, which sums to about ln(duration / time left) and
// passes 1 when 1/e of the time, some 37 %, remains. A duration of 0 or less skips the loop and
// leaves the bar alone.
engine::Routine SplashLoading::DOAutoHide(bool autoHide) {
    while (elapsedTime > 0.0f) {
        float dt = engine::Time::deltaTime();
        elapsedTime -= dt;
        if (Shown(loadingImage)) {
            // dt over the time left: the bar reaches full after about 63 % of the duration.
            float fill = elapsedTime > 0.0f ? loadingImage->fillAmount() + dt / elapsedTime : 1.0f;
            loadingImage->setFillAmount(std::clamp(fill, 0.0f, 1.0f));
        }
        if (elapsedTime <= 0.0f) break;
        co_await engine::NextFrame();
    }
    // Forgotten before the coroutine ends, so the next showing does not try to stop a finished
    // step.
    autoHideStep_ = {};
    if (autoHide) Hide();
}

void SplashLoading::Hide() {
    if (!content || !content->activeSelf()) return;
    if (!canvasGroup) return;
    engine::DOTween::Kill(canvasGroup, true);
    engine::DOFade(canvasGroup, 0.0f, kFadeOutSeconds).OnComplete([this] {
        if (loadingImage) {
            engine::DOTween::Kill(loadingImage);
            loadingImage->setFillAmount(0.0f);
        }
        isLoading = false;
        if (content) content->SetActive(false);
        if (background && !backgroundPicture.empty()) background->setSprite(nullptr);
    });
}

}  // namespace flipline
