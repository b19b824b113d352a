/*
 * Lets the player browse bikes, compare their stats, buy one and open its customise panels. Init
 * collects the bikes and fixes the bar scale; after that OnDataChanged is the centre: it takes a
 * 1-based index, sets currentBike, redraws the texts and bars and tells the garage.
 * lastStateActive names the open panel and decides where buy, back and part rewards go. Bike
 * unlocks run through the base, with TakeBrowsed recording ownership and ShowUnlocked refreshing
 * the screen.
 */
#include "game/garage/ui_select_bike.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "game/audio/sound_fx.h"
#include "game/core/game_manager.h"
#include "game/data/data_manager.h"
#include "game/garage/bike_infor.h"
#include "game/garage/gara_controller.h"
#include "game/garage/garage_notices.h"
#include "game/garage/ui_customize_base.h"
#include "game/garage/ui_garage.h"
#include "game/ui/localized_text.h"

namespace flipline {

namespace {
// The end of a bar over the best value: a best of 50 gives a maximum of 54, so that bike reaches
// about 93 percent.
constexpr float kBarHeadroom = 1.08f;
}

void UISelectBike::Init(DataManager* dm, UIGarage* garage) {
    UISurfingbase::Init(dm, garage);
    if (!dm) return;
    // The list keeps addresses of the catalogue's own bikes, so ownership set through it lands
    // there, and the elements must stay where they are.
    for (BikeData& b : dm->bikeDatas.listBike)
        listData.push_back(&b);
    if (BikeInfor* info = bikeInfor.get()) {
        // The best bike fully upgraded nearly fills a bar.
        float scale = dm->gameConfig().upgradeScaleValue;
        float most[3] = {};
        for (const BikeData& b : dm->bikeDatas.listBike)
            for (size_t line = 0; line < 3 && line < b.upgrade.size(); ++line) {
                // Works on a copy, so raising the level to its maximum leaves the bike's real
                // level alone.
                UpgradeItem full = b.upgrade[line];
                full.level = full.maxLevel;
                most[line] = std::max(most[line], full.GetcurentValue(scale));
            }
        // Upgrade lines run top speed, acceleration, brake, while the bars take the reverse order,
        // as in ShowBars.
        info->SetMaxima(most[2] * kBarHeadroom, most[1] * kBarHeadroom, most[0] * kBarHeadroom);
        info->valueFormat = "0.0";
    }
    for (auto& panel : listShop) {
        if (!panel) continue;
        panel->OnInit(dm, this);
        // Runs before the panel was first shown, so a panel's OnHide has to cope with having no
        // bike yet.
        panel->OnHide();
    }
}

void UISelectBike::OnEnable() {
    rewards_.Start([this](bool accepted, RewardType type) { OnClaimAdsReward(accepted, type); });
}

void UISelectBike::OnDisable() {
    rewards_.Stop();
}

void UISelectBike::LateUpdate() {
    // The base's per-frame step runs in the default state alone, so it rests while upgrades or a
    // shop is open.
    if (lastStateActive == BikeCustomizeUI::Default) CustomLateUpdate();
}

void UISelectBike::OnGaraShowCompleted() {
    if (DataManager* dm = dataManager.get()) setCurrentData(dm->gameData().currentBikeIndex);
    ShowCustomize(BikeCustomizeUI::Default);
}

UICustomizeBase* UISelectBike::Panel(BikeCustomizeUI state) const {
    // A negative state becomes a huge index here and gives null, like one past the end; callers
    // must test the result.
    size_t i = static_cast<size_t>(state);
    return i < listShop.size() ? listShop[i].get() : nullptr;
}

void UISelectBike::ShowCustomize(BikeCustomizeUI state) {
    if (state == lastStateActive) return;
    // The old panel closes first: a shop's OnHide puts the fitted part back on the model before
    // the next panel opens.
    if (UICustomizeBase* old = Panel(lastStateActive)) old->OnHide();
    if (UICustomizeBase* next = Panel(state)) next->OnShow();
    lastStateActive = state;
    bool bars = state == BikeCustomizeUI::Default || state == BikeCustomizeUI::Upgrade;
    if (BikeInfor* info = bikeInfor.get()) info->gameObject()->SetActive(bars);
}

void UISelectBike::ShowBars(BikeData& bike) {
    BikeInfor* info = bikeInfor.get();
    DataManager* dm = dataManager.get();
    if (!info || !dm) return;
    float scale = dm->gameConfig().upgradeScaleValue;
    info->SetNewValue(bike.brake(scale), bike.acceleration(scale), bike.maxSpeed(scale));
    if (info->gameObject()->activeInHierarchy()) info->UpdateValue();
}

void UISelectBike::OnDataChanged(int index) {
    if (index < 1 || index > count()) return;
    currentBike = static_cast<BikeData*>(listData[static_cast<size_t>(index - 1)]);
    if (bikeCustomList) bikeCustomList->SetActive(currentBike->isOwner);
    ShowVerbatim(nameText, ShownName(currentBike->name, currentBike->look));
    if (countText) countText->setText(PageText(index, count()));
    ShowBars(*currentBike);
    if (UIGarage* garage = m_uiGara.get()) garage->OnBikeChange(*currentBike);
}

void UISelectBike::OnBuy() {
    if (UICustomizeBase* panel = Panel(lastStateActive)) panel->OnBuyItem();
}

void UISelectBike::OnBuyBike() {
    BuyBrowsed();
}

void UISelectBike::OnGetBike() {
    GetBrowsed(false);
}

void UISelectBike::TakeBrowsed() {
    currentBike->isOwner = true;
    if (GameManager* gm = GameManager::Instance()) gm->OnBuyBkeSuccess(currentBike);
}

void UISelectBike::ShowUnlocked() {
    if (GaraController* gara = GaraController::Instance()) gara->UnLockBikeAndCharEffect(true);
    RaceOrBuy(true, nullptr, 0);
    UpdateTopBarUI();
    if (UIGarage* garage = m_uiGara.get()) garage->OnBuyBikeOrCharacter();
    if (bikeCustomList) bikeCustomList->SetActive(true);
}

void UISelectBike::OnClaimAdsReward(bool accepted, RewardType reward) {
    // Bike and part advertisements arrive at the same listener. A part's goes to the open panel
    // and is dropped if refused; the rest pass to CountWatchedAd.
    if (reward == RewardType::ClaimItemCustomize) {
        if (accepted)
            if (UICustomizeBase* panel = Panel(lastStateActive)) panel->OnClaimAdsReward();
        return;
    }
    CountWatchedAd(accepted, reward);
}

void UISelectBike::OnBackClick() {
    // Back goes one step: upgrades or a shop to the default panel, and that to home, with the bike
    // in use browsed again first.
    switch (lastStateActive) {
        case BikeCustomizeUI::None:
            return;
        case BikeCustomizeUI::Default:
            if (DataManager* dm = dataManager.get())
                setCurrentData(dm->gameData().currentBikeIndex);
            if (UIGarage* garage = m_uiGara.get()) garage->SetGaraUI(UIGaraSelectState::Home);
            return;
        default:
            ShowCustomize(BikeCustomizeUI::Default);
    }
}

void UISelectBike::OnGetBikeGift() {
    if (DataManager* dm = dataManager.get()) setCurrentData(dm->gameData().currentBikeIndex);
}

void UISelectBike::OnUpgradeSuccess(int index, float value) {
    BikeInfor* info = bikeInfor.get();
    if (info && info->gameObject()->activeInHierarchy()) info->UpdateValueByIndex(index, value);
    UpdateTopBarUI();
    if (SoundFX* fx = SoundFX::Instance()) fx->UpgradeSuccess();
    if (GaraController* gara = GaraController::Instance()) gara->UpgradeEffect();
}

void UISelectBike::UpdateAdsCountProgress(int adsCount, int unlockPrice) {
    if (UIGarage* garage = m_uiGara.get()) garage->UpdateAdsCountProgress(adsCount, unlockPrice);
}

void UISelectBike::UpdateTopBarUI() {
    if (UIGarage* garage = m_uiGara.get()) garage->UpdateTopBarUI();
}

void UISelectBike::RaceOrBuy(bool isOwner, const ItemDataBase* item, int price) {
    if (UIGarage* garage = m_uiGara.get()) garage->RaceOrBuy(isOwner, item, price);
}

}  // namespace flipline
