/*
 * Drives one loading screen per runtime through static calls that look it up and then work on its
 * fields. PreLoading and ShowLoading set up a showing; Update turns the spinner, changes the hint
 * and, for an auto-hiding showing, decides when to call HideLoading. The done action is stored by
 * ShowLoading and runs, if wanted, inside HideLoading.
 */
#include "game/core/ui_loading.h"

#include "engine/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ads_controller.h"
#include "game/core/game_flow_gate.h"
#include "game/ui/localized_text.h"
#include "game/ui/ui_kit.h"

namespace flipline {

namespace {

struct LoadingSlot {
    engine::Ref<UILoading> instance;
};

LoadingSlot* Slot() {
    engine::Runtime* rt = engine::Runtime::TryCurrent();
    return rt ? &rt->Service<LoadingSlot>() : nullptr;
}

}  // namespace

UILoading* UILoading::Instance() {
    LoadingSlot* s = Slot();
    // The search includes inactive objects and its result is kept in the slot, so later calls skip
    // it.
    if (!s) return nullptr;
    // A screen built hidden wakes only when first shown.
    if (!s->instance) s->instance = engine::FindObjectOfType<UILoading>(true);
    return s->instance.get();
}

void UILoading::Awake() {
    PopupBase::Awake();
    Slot()->instance = this;
}

void UILoading::OnDisable() {
    if (imageBackground) imageBackground->setSprite(nullptr);
}

void UILoading::OnDestroy() {
    LoadingSlot* s = Slot();
    if (s && s->instance.get() == this) s->instance = nullptr;
}

void UILoading::PreLoading() {
    UILoading* screen = Instance();
    if (!screen) return;
    if (screen->imageFill) screen->imageFill->transform()->setLocalRotation(engine::Quaternion());
    screen->onDoneAction = nullptr;
    // With autoHide off, Update keeps the spinner and hints going but never ends the showing; it
    // lasts until HideLoading is called.
    screen->autoHide = false;
    screen->isLoading = true;
    screen->timeLoading = kPreLoadingSeconds;
    screen->MarkShown();
}

void UILoading::ShowLoading(Action onDone, float duration, bool autoHideShowing) {
    UILoading* screen = Instance();
    if (!screen) return;
    screen->autoHide = autoHideShowing;
    screen->timeLoading = duration;
    screen->timeCount = 0.0f;
    screen->timeTemp = 0.0f;
    screen->isLoading = true;
    if (!screen->pictures.empty()) {
        // Wrapped before use: with 5 pictures a stored index of 5 becomes 0, and a list that has
        // become shorter is covered too.
        screen->indexSprite %= static_cast<int>(screen->pictures.size());
        if (screen->imageBackground)
            screen->imageBackground->setSprite(
                ui_kit::Picture(screen->pictures[static_cast<size_t>(screen->indexSprite)]));
        ++screen->indexSprite;
    }
    Localize(screen->status, TipTrick());
    screen->onDoneAction = std::move(onDone);
    if (!screen->isShow()) screen->Show();
}

void UILoading::HideLoading(bool callDoneAction) {
    UILoading* screen = Instance();
    if (!screen) return;
    screen->isLoading = false;
    if (callDoneAction && screen->onDoneAction) {
        // Moved out and cleared before the call, so the action runs at most once even if it calls
        // HideLoading(true) itself. When it is not asked for, it stays stored until the next
        // showing replaces it.
        Action done = std::move(screen->onDoneAction);
        screen->onDoneAction = nullptr;
        done();
    }
    screen->Hide();
    FlowGate::singleAction = 1;
}

std::string UILoading::TipTrick() {
    UILoading* screen = Instance();
    if (!screen || screen->tipTricks.empty()) return kDefaultTip;
    // The upper bound must be exclusive for the result to be a valid index.
    int i = engine::Random::Range(0, static_cast<int>(screen->tipTricks.size()));
    return screen->tipTricks[static_cast<size_t>(i)];
}

void UILoading::Update() {
    if (!isLoading) return;
    float dt = engine::Time::deltaTime();
    timeCount += dt;
    timeTemp += dt;
    if (imageFill) imageFill->transform()->Rotate(engine::Vector3::forward(), rotateSpeed * dt);
    if (timeTemp >= statusLoop) {
        Localize(status, TipTrick());
        timeTemp = 0.0f;
    }
    if (!autoHide) return;
    AdsController* ads = AdsController::Instance();
    // Tested before the time: a 5 second showing ends after 1.2 seconds if the second milestone is
    // reached then. A null controller leaves only the time to end it.
    if (ads && ads->adCount >= kStartupMilestones) {
        if (ads->UseAdmobInter()) ads->ShowInterSplash(nullptr);
        HideLoading(true);
    } else if (timeCount >= timeLoading) {
        HideLoading(true);
    }
}

}  // namespace flipline
