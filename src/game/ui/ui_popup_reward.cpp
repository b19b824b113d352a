#include "game/ui/ui_popup_reward.h"

#include "engine/dispatcher.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/ui.h"
#include "game/ads/rewarded_button.h"
#include "game/core/helpers.h"
#include "game/data/item_catalogues.h"
#include "game/garage/garage_notices.h"
#include "game/ui/ui_burst.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_toast.h"

namespace flipline {

using namespace ui_kit;

namespace reward_text {
constexpr const char* kBikeToast = "New bike unlocked!";
constexpr const char* kCharacterToast = "New character unlocked!";
constexpr const char* kBikeGift = "You get a new Bike";
constexpr const char* kCharacterGift = "You get a new Character";
constexpr const char* kCharacterSuggest = "You get a new Character!";
constexpr const char* kShortOfGold = "Not enough currency!";
constexpr const char* kPlayNow = "PLAY NOW";
constexpr const char* kGetIt = "GET IT";
constexpr const char* kClose = "CLOSE";
constexpr const char* kNoThanks = "NO, THANKS";
constexpr const char* kNewBike = "NEW BIKE!";
constexpr const char* kNewRider = "NEW RIDER!";
constexpr const char* kFreeBike = "FREE BIKE!";
constexpr const char* kFreeRider = "FREE RIDER!";
constexpr const char* kFreePaint = "FREE PAINT";
constexpr const char* kFreeRims = "FREE RIMS";
constexpr const char* kFreeTyres = "FREE TYRES";
constexpr const char* kFreeItem = "FREE ITEM";
constexpr const char* kFreeUpgrade = "FREE UPGRADE";
constexpr const char* kTopSpeed = "TOP SPEED +1";
constexpr const char* kAcceleration = "ACCELERATION +1";
constexpr const char* kBrake = "BRAKE +1";
constexpr const char* kOneLevel = "ONE LEVEL +1";
}  // namespace reward_text

namespace {

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// A part's kind by its picture's family.
const char* PartTitle(const std::string& thumb) {
    if (StartsWith(thumb, "thumb_color_")) return reward_text::kFreePaint;
    if (StartsWith(thumb, "thumb_rim_")) return reward_text::kFreeRims;
    if (StartsWith(thumb, "thumb_wheel_")) return reward_text::kFreeTyres;
    return reward_text::kFreeItem;
}

const char* UpgradeName(const std::string& icon) {
    if (icon == "icon_speed") return reward_text::kTopSpeed;
    if (icon == "icon_accel") return reward_text::kAcceleration;
    if (icon == "icon_brake") return reward_text::kBrake;
    return reward_text::kOneLevel;
}

void Toast(const std::string& text) {
    if (text.empty()) return;
    if (UIToast* toast = UIToast::Instance())
        toast->Toast(text, true, ToastType::Notice, true, UIToast::kDefaultDuration);
}

}  // namespace

UIPopupReward* UIPopupReward::Instance() {
    if (!instance_) instance_ = engine::FindObjectOfType<UIPopupReward>(true);
    return instance_;
}

// A popup that never woke gets no OnDestroy; it must not stay behind as the instance.
UIPopupReward::~UIPopupReward() {
    if (instance_ == this) instance_ = nullptr;
}

void UIPopupReward::Awake() {
    PopupBase::Awake();
    if (!instance_) instance_ = this;
    if (okBtn) okBtn->onClick.SetListener([this] { OnMainClick(); });
    if (cancelBtn) cancelBtn->onClick.SetListener([this] { OnCancelClick(); });
}

void UIPopupReward::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void UIPopupReward::OnEnable() {
    rewards_.Start([this](bool accepted, RewardType type) { OnReward(accepted, type); });
}

void UIPopupReward::OnDisable() {
    StopCoroutine(cancelDelay_);
    rewards_.Stop();
}

void UIPopupReward::Update() {
    if (rays)
        rays->setLocalEulerAngles(
            {0, 0, rays->localEulerAngles().z + raysSpeed * engine::Time::unscaledDeltaTime()});
}

void UIPopupReward::setUseAdsReward(bool useAds) {
    _useAds = useAds;
    if (adIcon) adIcon->SetActive(useAds);
    // A free gift needs no video: its button never shows "NO VIDEO".
    if (RewardedButton* ad = okAd.get()) ad->setEnabled(useAds);
}

// ---- the offers ----------------------------------------------------------------------------

void UIPopupReward::ShowBikeGift(const BikeData& item, Action main, Action cancel) {
    Present({getBikeBg, item.itemThumb, reward_text::kNewBike, ShownName(item.name, item.look),
             reward_text::kBikeGift, reward_text::kPlayNow, reward_text::kClose, false,
             reward_text::kBikeToast},
            std::move(main), std::move(cancel));
}

void UIPopupReward::ShowBikeSuggest(const BikeData& item, Action main, Action cancel) {
    Present({getBikeBg, item.itemThumb, reward_text::kFreeBike, ShownName(item.name, item.look),
             reward_text::kBikeGift, reward_text::kGetIt, reward_text::kNoThanks, true, ""},
            std::move(main), std::move(cancel));
}

void UIPopupReward::ShowCharacterGift(const CharacterData& item, Action main, Action cancel) {
    Present({getCharBg, item.itemThumb, reward_text::kNewRider, ShownName(item.name, item.look),
             reward_text::kCharacterGift, reward_text::kPlayNow, reward_text::kClose, false,
             reward_text::kCharacterToast},
            std::move(main), std::move(cancel));
}

void UIPopupReward::ShowCharacterSuggest(const CharacterData& item, Action main, Action cancel) {
    Present({getCharBg, item.itemThumb, reward_text::kFreeRider, ShownName(item.name, item.look),
             reward_text::kCharacterSuggest, reward_text::kGetIt, reward_text::kNoThanks, true, ""},
            std::move(main), std::move(cancel));
}

void UIPopupReward::ShowItemSuggest(const ItemDataBase& item, Action main, Action cancel) {
    Present({freeItemBG, item.itemThumb, PartTitle(item.itemThumb), "", reward_text::kShortOfGold,
             reward_text::kGetIt, reward_text::kNoThanks, true, ""},
            std::move(main), std::move(cancel));
}

void UIPopupReward::ShowUpgradeSuggest(const std::string& upgradeThumb, Action main,
                                       Action cancel) {
    Present({freeItemBG, upgradeThumb, reward_text::kFreeUpgrade, UpgradeName(upgradeThumb),
             reward_text::kShortOfGold, reward_text::kGetIt, reward_text::kNoThanks, true, ""},
            std::move(main), std::move(cancel));
}

void UIPopupReward::Present(const Offer& offer, Action main, Action cancel) {
    setUseAdsReward(offer.useAds);
    Toast(offer.toast);
    onMain = std::move(main);
    onCancel = std::move(cancel);
    closing_ = false;
    if (bgImage && !offer.background.empty()) bgImage->setSprite(Picture(offer.background));
    if (iconThumb && !offer.picture.empty()) {
        iconThumb->setSprite(Picture(offer.picture));
        // The white glyph of an upgrade line is tinted gold; pictures keep their colours.
        iconThumb->setColor(StartsWith(offer.picture, "icon_") && offer.picture != "icon_gold" &&
                                    offer.picture != "icon_diamond"
                                ? palette::kGold
                                : engine::Color::white());
    }
    if (title) title->setText(offer.titleText);
    if (itemName) {
        itemName->setText(offer.name);
        itemName->gameObject()->SetActive(!offer.name.empty());
    }
    if (description) description->setText(offer.descriptionText);
    if (mainBtnText) mainBtnText->setText(offer.mainText);
    if (cancelBtnText) cancelBtnText->setText(offer.cancelText);
    Show();
    if (cancelBtn) cancelBtn->gameObject()->SetActive(false);
    StopCoroutine(cancelDelay_);
    cancelDelay_ = StartCoroutine(ShowCancelLater());
    if (UIBurst* b = burst.get()) b->Play();
}

engine::Routine UIPopupReward::ShowCancelLater() {
    co_await Helpers::GetWait(cancelDelay);
    if (cancelBtn) cancelBtn->gameObject()->SetActive(true);
}

// ---- the buttons ---------------------------------------------------------------------------

void UIPopupReward::OnMainClick() {
    if (closing_) return;
    if (!_useAds) {
        RunMain();
        return;
    }
    RequestReward(name(), RewardType::GiftReward);
}

void UIPopupReward::OnReward(bool accepted, RewardType type) {
    if (type != RewardType::GiftReward || !accepted || closing_ || !_useAds) return;
    RunMain();
}

void UIPopupReward::RunMain() {
    if (Action main = std::exchange(onMain, nullptr))
        engine::MainThreadDispatcher::Enqueue(std::move(main));
    onCancel = nullptr;
    HidePopup();
}

void UIPopupReward::OnCancelClick() {
    if (closing_) return;
    if (Action cancel = std::exchange(onCancel, nullptr))
        engine::MainThreadDispatcher::Enqueue(std::move(cancel));
    onMain = nullptr;
    HidePopup();
}

void UIPopupReward::HidePopup() {
    closing_ = true;
    StopCoroutine(cancelDelay_);
    Hide();
}

}  // namespace flipline
