/*
 * Sells single levels of the bike's three upgrade lines and keeps their widgets current. A button
 * press goes to Upgrade, which checks the maximum and the gold, then either raises the line and
 * pays or offers the level as a reward. Both ways meet in Raise, which changes the bike but does
 * not save, so its caller must. The bike is read from the screen at each call.
 */
#include "game/garage/upgrade_manager.h"

#include "engine/log.h"
#include "engine/ui/button.h"
#include "game/analytics/firebase_logger.h"
#include "game/data/data_manager.h"
#include "game/garage/garage_notices.h"
#include "game/garage/ui_select_bike.h"
#include "game/garage/ui_upgrade_item.h"
#include "game/garage/unlock_rules.h"

namespace flipline {

namespace {

// Line 0 (top speed) animates bar 1 (the third bar), line 2 (brake) bar 3 (the first).
int BarOf(int line) {
    return line + 1;
}

}  // namespace

void UpgradeManager::OnInit(DataManager* dm, UISelectBike* screen) {
    UICustomizeBase::OnInit(dm, screen);
    // Each listener captures its own copy of the line number, not the loop variable.
    for (int line = 0; line < 3; ++line)
        if (UIUpgradeItem* w = Widget(line))
            if (engine::Button* b = w->m_button.get())
                b->onClick.SetListener([this, line] { Upgrade(line); });
}

UIUpgradeItem* UpgradeManager::Widget(int line) const {
    switch (line) {
        case 0:
            return speedUpgrade.get();
        case 1:
            return accelUpgrade.get();
        case 2:
            return brakeUprade.get();
    }
    return nullptr;
}

void UpgradeManager::OnShow() {
    UICustomizeBase::OnShow();
    UpdateUpgradeUI();
}

void UpgradeManager::UpdateUpgradeUI() {
    UISelectBike* screen = selectBike.get();
    BikeData* bike = screen ? screen->currentBike : nullptr;
    if (!bike) return;
    // A bike with fewer than three upgrade entries leaves the remaining widgets as they were.
    for (int line = 0; line < 3; ++line)
        if (UIUpgradeItem* w = Widget(line); w && size_t(line) < bike->upgrade.size())
            w->OnUIChange(&bike->upgrade[size_t(line)], bike->itemsPrice.upgradePrice);
}

void UpgradeManager::Upgrade(int line) {
    UISelectBike* screen = selectBike.get();
    BikeData* bike = screen ? screen->currentBike : nullptr;
    DataManager* dm = dataManager.get();
    if (!bike || !dm || line < 0 || size_t(line) >= bike->upgrade.size()) return;
    const UpgradeItem& u = bike->upgrade[size_t(line)];
    // Full: refused before any gold is looked at (the tutorial presses it directly too).
    if (u.level >= u.maxLevel) {
        engine::Debug::Log("[UpgradeManager] " + u.name + " is at its maximum");
        return;
    }
    int32_t price = bike->itemsPrice.upgradePrice;
    if (dm->gameData().softCurrency < price) {
        GarageErrorToast(garage_text::kNoGold);
        const std::string& icon = line == 0 ? speedIcon : line == 1 ? accelIcon : brakeIcon;
        // The offer may be answered after this panel has gone or another bike is shown. So the
        // reference is tested first, and the captured bike pointer is only compared, never read.
        engine::Ref<UpgradeManager> self(this);
        OfferUpgrade(icon, [self, bike, line] {
            if (self && self->selectBike && self->selectBike->currentBike == bike) {
                self->Raise(line, "Reward");
                // No payment follows a reward, so the raised level needs its own save.
                if (DataManager* d = self->dataManager.get()) d->Save();
            }
        });
        return;
    }
    // The level goes up before the payment so that the payment's save holds both; a price of 0
    // still saves.
    Raise(line, "SoftCurrency");
    PayAndSave(*dm, {price, 0});
    if (screen) screen->UpdateTopBarUI();
}

void UpgradeManager::Raise(int line, const char* paidWith) {
    UISelectBike* screen = selectBike.get();
    BikeData* bike = screen ? screen->currentBike : nullptr;
    DataManager* dm = dataManager.get();
    if (!bike || !dm || size_t(line) >= bike->upgrade.size()) return;
    UpgradeItem& u = bike->upgrade[size_t(line)];
    // Checked again because a reward callback comes here without passing the check in Upgrade.
    if (u.level >= u.maxLevel) return;
    bike->ProcessUpgradeItem(line);
    FirebaseLogger::UpgradeSuccess(dm->gameData().playerLevel, bike->index, paidWith, u.name);
    // u refers to the bike's own entry, so the widget and the bar value are read after the raise.
    if (UIUpgradeItem* w = Widget(line)) w->OnUIChange(&u, bike->itemsPrice.upgradePrice);
    float value = u.GetcurentValue(dm->gameConfig().upgradeScaleValue);
    screen->OnUpgradeSuccess(BarOf(line), value);
}

}  // namespace flipline
