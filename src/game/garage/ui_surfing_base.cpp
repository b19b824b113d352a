/*
 * Pages through a catalogue one item at a time and runs the unlock of the browsed item. Init
 * leaves listData empty, so it has to be filled before setCurrentData can page through it.
 * BuyBrowsed turns the unlock decision into a purchase, an advertisement request or a toast, and
 * CountWatchedAd later finishes an advertised item through the same GetBrowsed.
 */
#include "game/garage/ui_surfing_base.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "game/ads/rewarded_button.h"
#include "game/audio/sound_fx.h"
#include "game/data/data_manager.h"
#include "game/garage/garage_notices.h"
#include "game/garage/reward_listener.h"
#include "game/garage/ui_garage.h"

namespace flipline {

void UISurfingbase::Start() {
    if (nextBtn) nextBtn->onClick.SetListener([this] { OnNext(); });
    if (preBtn) preBtn->onClick.SetListener([this] { OnPrevious(); });
}

void UISurfingbase::Init(DataManager* dm, UIGarage* garage) {
    listData.clear();
    dataManager = dm;
    m_uiGara = garage;
}

void UISurfingbase::setCurrentData(int value) {
    // Positions count from 1. The inner max keeps the upper bound at 1 for an empty list, because
    // std::clamp needs a low bound no higher than the high one. With 5 items, 9 becomes 5 and 0
    // becomes 1; with none, the position is 1 and both buttons hide.
    _currentData = std::clamp(value, 1, std::max(count(), 1));
    if (nextBtn) nextBtn->gameObject()->SetActive(_currentData < count());
    if (preBtn) preBtn->gameObject()->SetActive(_currentData > 1);
    OnDataChanged(_currentData);
}

void UISurfingbase::BuyBrowsed() {
    ItemDataBase* item = Browsed();
    DataManager* dm = dataManager.get();
    if (!item || !dm || item->isOwner) return;
    UnlockDecision d = DecideUnlock(*item, dm->gameData(), Kind());
    switch (d.step) {
        case UnlockStep::Obtain:
            TakeBrowsed();
            PayAndSave(*dm, d.payment);
            // Passing true skips a second take and save, leaving only the sound and the display.
            GetBrowsed(true);
            break;
        case UnlockStep::WatchAd:
            RequestReward(name(), AdType());
            break;
        case UnlockStep::Refuse:
            GarageErrorToast(d.toast);
            break;
        case UnlockStep::Nothing:
            break;
    }
}

void UISurfingbase::GetBrowsed(bool paid) {
    DataManager* dm = dataManager.get();
    if (!Browsed() || !dm) return;
    if (!paid) {
        TakeBrowsed();
        dm->Save();
    }
    if (SoundFX* fx = SoundFX::Instance()) fx->UnlockSound();
    ShowUnlocked();
}

void UISurfingbase::CountWatchedAd(bool accepted, RewardType type) {
    ItemDataBase* item = Browsed();
    // The item is the one browsed when the reward arrives, so its ownership and unlock type are
    // checked here again.
    if (type != AdType() || !accepted || !item || item->isOwner ||
        item->unlockType != UnlockType::Reward)
        return;
    item->adsCount += 1;
    if (UIGarage* garage = m_uiGara.get())
        garage->UpdateAdsCountProgress(item->adsCount, item->unlockPrice);
    // At a price of 3, the second advertisement only saves the count, while the third obtains the
    // item and GetBrowsed saves both.
    if (item->adsCount >= item->unlockPrice)
        GetBrowsed(false);
    else if (DataManager* dm = dataManager.get())
        dm->Save();
}

void UISurfingbase::OnNext() {
    if (_currentData < count()) setCurrentData(_currentData + 1);
}

void UISurfingbase::OnPrevious() {
    if (_currentData > 1) setCurrentData(_currentData - 1);
}

}  // namespace flipline
