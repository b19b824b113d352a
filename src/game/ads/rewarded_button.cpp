#include "game/ads/rewarded_button.h"

#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_controller.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_toast.h"

namespace flipline {

using namespace ui_kit;

bool RewardedAdAvailable() {
    AdsController* ads = AdsController::Instance();
    return ads && (!ads->UseAdmobReward() || ads->IsRewardReady());
}

bool RequestReward(const std::string& place, RewardType type) {
    AdsController* ads = AdsController::Instance();
    bool available = RewardedAdAvailable();
    // Asked either way: the request is counted, and an unready one starts a fresh load.
    if (ads) ads->ShowReward(place, type);
    if (available) return true;
    if (UIToast* toast = UIToast::Instance())
        toast->Toast(kNoVideoMessage, false, ToastType::Error);
    return false;
}

void RewardedButton::Awake() {
    if (!face) face = gameObject()->GetComponent<engine::Image>();
    greyFace_ = Picture("button_grey");
    if (!unavailableTag) {
        // Across the button's bottom edge, clear of its label and of any corner mark.
        auto* rt = Node("NoVideo", transform(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {250, 58});
        AddImage(rt, "button_red");
        AddText(Fill("Text", rt), "NO VIDEO", kCaptionSize, engine::TextAnchor::MiddleCenter, true);
        rt->gameObject()->SetActive(false);
        unavailableTag = rt->gameObject();
    }
}

void RewardedButton::OnDisable() {
    // Switched off by its screen (a free reward needs no advertisement): looks as built.
    Show(true);
    shown_ = Shown::Unknown;
}

void RewardedButton::Update() {
    bool available = RewardedAdAvailable();
    // The screen may have set its own face meanwhile (x2 or x3): grey it again.
    bool faceChanged = !available && face && face->sprite() != greyFace_;
    if (faceChanged || shown_ != (available ? Shown::Available : Shown::Unavailable))
        Show(available);
}

void RewardedButton::Show(bool available) {
    shown_ = available ? Shown::Available : Shown::Unavailable;
    // The face the screen chose is kept while the grey one stands in for it.
    if (engine::Image* f = face.get()) {
        if (!available && f->sprite() != greyFace_) {
            readyFace_ = f->sprite();
            f->setSprite(greyFace_);
        } else if (available && f->sprite() == greyFace_) {
            f->setSprite(readyFace_);
        }
    }
    if (engine::GameObject* tag = unavailableTag.get()) tag->SetActive(!available);
}

}  // namespace flipline
