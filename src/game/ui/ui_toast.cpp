#include "game/ui/ui_toast.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/sound_fx.h"
#include "game/ui/ui_manager.h"

namespace flipline {

namespace {

// Reference pixels kept between a slim strip's edges and its icon.
constexpr float kIconMargin = 24.0f;
// Reference pixels above and below the text of a slim strip, together.
constexpr float kSlimTextInset = 8.0f;

struct ToastSlot {
    engine::Ref<UIToast> instance;
};

void PlayFeedback(ToastType type) {
    SoundFX* fx = SoundFX::Instance();
    if (type == ToastType::Error) {
        if (fx) fx->ToastError();
        engine::Handheld::Vibrate(UIToast::kErrorVibrationMs);
    } else if (fx) {
        fx->ToastNotice();
    }
}

}  // namespace

UIToast* UIToast::Instance() {
    engine::Runtime* rt = engine::Runtime::TryCurrent();
    if (!rt) return nullptr;
    auto& slot = rt->Service<ToastSlot>().instance;
    // A toast built hidden inside a scene wakes only when first shown.
    if (!slot) slot = engine::FindObjectOfType<UIToast>(true);
    return slot.get();
}

void UIToast::Awake() {
    PopupBase::Awake();
    engine::Runtime::Current().Service<ToastSlot>().instance = this;
}

void UIToast::Toast(const Phrase& text, bool positive, ToastType type, bool autoHide,
                    float durationAutoHide, bool disableTouchWhileShown,
                    engine::SpritePtr iconSprite) {
    if (UnderHeader())
        StandAt(usualTop);
    else
        Place(edgeTop, edgeHeight);
    if (icon && iconSprite) icon->setSprite(std::move(iconSprite));
    Localize(message, text);
    if (disableTouch) disableTouch->SetActive(disableTouchWhileShown);
    if (backGround) backGround->setColor(positive ? colorPositve : colorNegative);
    if (autoHide_) StopCoroutine(autoHide_);
    autoHide_ = {};

    Show(nullptr, [type] { PlayFeedback(type); });

    elapsedTime = durationAutoHide;
    if (autoHide) autoHide_ = StartCoroutine(AutoHide(elapsedTime));
}

void UIToast::StandAt(float top) {
    Place(top, usualHeight);
}

void UIToast::Place(float top, float height) {
    if (!bar) return;
    bar->setAnchoredPosition({0, -top});
    if (height <= 0.0f) return;  // no height given: the strip keeps its own
    bar->setSizeDelta({bar->sizeDelta().x, height});
    // The icon keeps a margin inside a slim strip.
    if (icon) {
        auto* rt = static_cast<engine::RectTransform*>(icon->transform());
        if (iconSide_ <= 0.0f) iconSide_ = rt->sizeDelta().x;
        float side = std::min(iconSide_, height - kIconMargin);
        rt->setSizeDelta({side, side});
    }
    // A slim strip gives its text all but a thin margin: two lines of the smallest size fit.
    if (message) {
        auto* rt = static_cast<engine::RectTransform*>(message->transform());
        if (messageInset_ < 0.0f) messageInset_ = -rt->sizeDelta().y;
        float inset =
            height < usualHeight ? std::min(messageInset_, kSlimTextInset) : messageInset_;
        rt->setSizeDelta({rt->sizeDelta().x, -inset});
    }
}

bool UIToast::UnderHeader() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return true;
    switch (ui->lastStateActive) {
        case UIGameState::Setting:
        case UIGameState::Lose:
        case UIGameState::Complete:
        case UIGameState::Ingame:
            return false;
        default:
            return true;
    }
}

engine::Routine UIToast::AutoHide(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Cleared before hiding, so a later Toast does not try to stop a routine that has already run
    // out.
    autoHide_ = {};
    Hide();
}

}  // namespace flipline
