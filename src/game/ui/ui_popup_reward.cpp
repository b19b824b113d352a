#include "game/ui/ui_popup_reward.h"

#include "engine/dispatcher.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/ui.h"
#include "game/ads/rewarded_button.h"
#include "game/core/helpers.h"
#include "game/data/item_catalogues.h"
#include "game/garage/garage_notices.h"
#include "game/ui/localized_text.h"
#include "game/ui/ui_burst.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_toast.h"

namespace flipline {

using namespace ui_kit;

namespace {

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// A part's kind by its picture's family.
const char* PartTitle(const std::string& thumb) {
    if (StartsWith(thumb, "thumb_color_")) return "FREE PAINT";
    if (StartsWith(thumb, "thumb_rim_")) return "FREE RIMS";
    if (StartsWith(thumb, "thumb_wheel_")) return "FREE TYRES";
    return "FREE ITEM";
}

// The upgrade line by its icon's picture; none for an icon of no line.
const char* UpgradeName(const std::string& icon) {
    if (icon == "icon_speed") return "TOP SPEED";
    if (icon == "icon_accel") return "ACCELERATION";
    if (icon == "icon_brake") return "BRAKE";
    return "";
}

// A gift's card stands lower and a little smaller, so its notice fits above it at the top.
constexpr float kGiftNoticeTop = 10.0f;
constexpr float kGiftCardScale = 0.88f;
constexpr float kGiftCardDrop = 40.0f;

void GiftNotice(const char* key) {
    UIToast* toast = UIToast::Instance();
    if (!toast) return;
    toast->Toast(Phrase(key), true, ToastType::Notice, true, UIToast::kDefaultDuration);
    toast->StandAt(kGiftNoticeTop);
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
    Present({getBikeBg, item.itemThumb, "NEW BIKE!", "", ShownName(item.name, item.look),
             "You get a new Bike", "PLAY NOW", "CLOSE", false, "New bike unlocked!"},
            std::move(main), std::move(cancel));
}

void UIPopupReward::ShowBikeSuggest(const BikeData& item, Action main, Action cancel) {
    Present({getBikeBg, item.itemThumb, "FREE BIKE", "", ShownName(item.name, item.look),
             "You get a new Bike", "GET IT", "NO, THANKS", true},
            std::move(main), std::move(cancel));
}

void UIPopupReward::ShowCharacterGift(const CharacterData& item, Action main, Action cancel) {
    Present({getCharBg, item.itemThumb, "NEW RIDER!", "", ShownName(item.name, item.look),
             "You get a new Character", "PLAY NOW", "CLOSE", false, "New character unlocked!"},
            std::move(main), std::move(cancel));
}

void UIPopupReward::ShowCharacterSuggest(const CharacterData& item, Action main, Action cancel) {
    Present({getCharBg, item.itemThumb, "FREE RIDER", "", ShownName(item.name, item.look),
             "You get a new Character!", "GET IT", "NO, THANKS", true},
            std::move(main), std::move(cancel));
}

void UIPopupReward::ShowItemSuggest(const ItemDataBase& item, Action main, Action cancel) {
    Present({freeItemBG, item.itemThumb, PartTitle(item.itemThumb), "", "", "Not enough currency!",
             "GET IT", "NO, THANKS", true},
            std::move(main), std::move(cancel));
}

void UIPopupReward::ShowUpgradeSuggest(const std::string& upgradeThumb, Action main,
                                       Action cancel) {
    Present({freeItemBG, upgradeThumb, "FREE UPGRADE", UpgradeName(upgradeThumb), "",
             "Not enough currency!", "GET IT", "NO, THANKS", true},
            std::move(main), std::move(cancel));
}

void UIPopupReward::Present(const Offer& offer, Action main, Action cancel) {
    setUseAdsReward(offer.useAds);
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
    Localize(title.get(), offer.title);
    if (engine::Text* name = itemName.get()) {
        // An upgrade line is named in the player's language; a bike or rider by its own name.
        if (*offer.nameKey)
            Localize(name, offer.nameKey);
        else
            ShowVerbatim(name, offer.name);
        name->gameObject()->SetActive(*offer.nameKey || !offer.name.empty());
    }
    Localize(description.get(), offer.description);
    Localize(mainBtnText.get(), offer.mainText);
    Localize(cancelBtnText.get(), offer.cancelText);
    PlaceCard(offer.notice != nullptr);
    Show();
    if (offer.notice) GiftNotice(offer.notice);
    if (cancelBtn) cancelBtn->gameObject()->SetActive(false);
    StopCoroutine(cancelDelay_);
    cancelDelay_ = StartCoroutine(ShowCancelLater());
    if (UIBurst* b = burst.get()) b->Play();
}

void UIPopupReward::PlaceCard(bool withNotice) {
    engine::RectTransform* rt = card.get();
    if (!rt) return;
    const float scale = withNotice ? kGiftCardScale : 1.0f;
    rt->setLocalScale({scale, scale, 1.0f});
    rt->setAnchoredPosition(cardHome - engine::Vector2{0, withNotice ? kGiftCardDrop : 0.0f});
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
