#include "game/ui/ui_toast.h"

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/sound_fx.h"

namespace flipline {

namespace {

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
    StandAt(usualTop);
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
    if (bar) bar->setAnchoredPosition({0, -top});
}

engine::Routine UIToast::AutoHide(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    autoHide_ = {};
    Hide();
}

}  // namespace flipline
