/*
 * Fills the shared reward popup for gifts and suggestions of bikes and riders, and sets up the
 * spin popup. The four public Show methods differ only in title and button text; each passes
 * through Offer, which sets the texts, binds both buttons and shows the panel. The current popup
 * is kept in instance_, set by Awake or by the first lookup.
 */
#include "game/ui/reward_popups.h"

#include "game/data/data_manager.h"
#include "game/ui/localized_text.h"

namespace flipline {

UIPopupReward* UIPopupReward::Instance() {
    if (!instance_) instance_ = engine::FindObjectOfType<UIPopupReward>(true);
    return instance_;
}

// A popup that never woke gets no OnDestroy; it must not stay behind as the instance.
UIPopupReward::~UIPopupReward() {
    // The comparison keeps a dying popup from clearing an instance that is already another one.
    if (instance_ == this) instance_ = nullptr;
}

void UIPopupReward::Awake() {
    MessagePopup::Awake();
    instance_ = this;
}

void UIPopupReward::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void UIPopupReward::Offer(const std::string& titleText, const std::string& name,
                          const std::string& yes, Action mainAction, Action cancelAction) {
    SetTexts(titleText, "", yes, "LATER");
    ShowVerbatim(body, name);
    // Each offer binds its own actions. Hide comes first, so an action that makes a new offer is
    // not hidden again by this click; an empty action just closes the popup.
    OnPrimary([this, mainAction] {
        Hide();
        if (mainAction) mainAction();
    });
    OnSecondary([this, cancelAction] {
        Hide();
        if (cancelAction) cancelAction();
    });
    Show();
}

void UIPopupReward::ShowBikeGift(const BikeData& item, Action main, Action cancel) {
    Offer("NEW BIKE!", item.name, "RIDE NOW", std::move(main), std::move(cancel));
}

void UIPopupReward::ShowCharacterGift(const CharacterData& item, Action main, Action cancel) {
    Offer("NEW RIDER!", item.name, "RIDE NOW", std::move(main), std::move(cancel));
}

void UIPopupReward::ShowBikeSuggest(const BikeData& item, Action main, Action cancel) {
    Offer("FREE BIKE", item.name, "TAKE IT", std::move(main), std::move(cancel));
}

void UIPopupReward::ShowCharacterSuggest(const CharacterData& item, Action main, Action cancel) {
    Offer("FREE RIDER", item.name, "TAKE IT", std::move(main), std::move(cancel));
}

void UIPopupSpin::Awake() {
    MessagePopup::Awake();
    SetTexts("LUCKY SPIN", "The wheel is being built.", "CLOSE");
    OnPrimary([this] { Hide(); });
}

void UIPopupSpin::InitGacha(DataManager*) {}

}  // namespace flipline
