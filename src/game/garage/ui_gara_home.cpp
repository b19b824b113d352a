/*
 * Runs the garage's home screen. Its navigation buttons pass straight to UIGarage, while the gold
 * offer goes out through RequestReward and comes back through the reward listener, which is on
 * only while the screen is enabled. OnInitGame has to come first, since without the data manager
 * and the garage the handlers do nothing.
 */
#include "game/garage/ui_gara_home.h"
#include "game/ui/localized_text.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/rewarded_button.h"
#include "game/data/data_manager.h"
#include "game/garage/ui_garage.h"
#include "game/ui/ui_anim_base.h"

namespace flipline {

void UIGaraHome::OnInitGame(DataManager* dm, UIGarage* garage) {
    dataManager_ = dm;
    garage_ = garage;
    if (!freeCointText) return;
    std::string amount = "+";
    amount += std::to_string(coinReward);
    freeCointText->setText(amount);
}

void UIGaraHome::Awake() {
    PopupBase::Awake();
    // The buttons wait out of sight during the fade and pop in when it ends.
    onShowStart.Add([this] { OnHideComplete(); }, this);
    // Together the two events put the buttons back in their starting pose, so AnimIn in
    // OnShowFinished has the same start at every showing.
    onHideCompleted.Add([this] { OnHideComplete(); }, this);
}

void UIGaraHome::Start() {
    if (bikeBtn) bikeBtn->onClick.SetListener([this] { OnSelectBike(); });
    if (characterBtn) characterBtn->onClick.SetListener([this] { OnSelectCharacter(); });
    if (watchAdsBtn) watchAdsBtn->onClick.SetListener([this] { OnWatchAds(); });
    if (levelsBtn) levelsBtn->onClick.SetListener([this] { OnSelectLevels(); });
}

void UIGaraHome::OnEnable() {
    rewards_.Start([this](bool accepted, RewardType type) { OnClaimReward(accepted, type); });
}

void UIGaraHome::OnDisable() {
    rewards_.Stop();
}

void UIGaraHome::OnSelectBike() {
    if (UIGarage* garage = garage_.get()) garage->SetGaraUI(UIGaraSelectState::SelectBike);
}

void UIGaraHome::OnSelectCharacter() {
    if (UIGarage* garage = garage_.get()) garage->SetGaraUI(UIGaraSelectState::SelectCharacter);
}

void UIGaraHome::OnSelectLevels() {
    if (UIGarage* garage = garage_.get()) garage->OnLevelsClick();
}

void UIGaraHome::OnWatchAds() {
    RequestReward(name(), RewardType::FreeGoldGara);
}

void UIGaraHome::OnClaimReward(bool accepted, RewardType reward) {
    // The event reports rewards of other types too, so only the type asked for in OnWatchAds pays
    // out, and only when accepted.
    if (reward != RewardType::FreeGoldGara || !accepted) return;
    if (DataManager* dm = dataManager_.get()) dm->OnSoftCurrencyChanged(coinReward);
    // Refreshed after the gold is added, so the bar shows the new sum.
    if (UIGarage* garage = garage_.get()) garage->UpdateTopBarUI();
}

void UIGaraHome::WriteCollection() {
    DataManager* dm = dataManager_.get();
    if (!dm || !characterCollection) return;
    const auto& riders = dm->characterDatas.listCharacter;
    if (riders.empty()) return;
    int owned = 0;
    // Each flag adds 0 or 1: with three owned out of eight the text reads OPEN 3/8.
    for (const CharacterData& c : riders)
        owned += c.isOwner;
    Localize(characterCollection, "OPEN {0}/{1}",
             {std::to_string(owned), std::to_string(riders.size())});
}

void UIGaraHome::OnShowFinished() {
    // Counted afresh at each showing, since riders may have been bought on their own screen
    // meanwhile.
    WriteCollection();
    // Only a garage with a level list offers it.
    if (UIGarage* garage = garage_.get(); garage && levelsBtn)
        levelsBtn->gameObject()->SetActive(garage->HasLevelList());
    for (auto& anim : btnAnims)
        if (anim) anim->AnimIn();
}

void UIGaraHome::OnGetCharacterGift() {
    WriteCollection();
}

void UIGaraHome::OnHideComplete() {
    for (auto& anim : btnAnims)
        if (anim) anim->PreAnimIn();
}

}  // namespace flipline
