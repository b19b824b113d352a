/*
 * Connects the panel's four shop buttons and its buy action to the bike screen. The panel decides
 * nothing itself: each handler passes a fixed choice to UISelectBike, and does nothing while there
 * is no screen.
 */
#include "game/garage/bike_customize.h"

#include "engine/ui/button.h"
#include "game/garage/ui_select_bike.h"

namespace flipline {

void BikeCustomize::OnInit(DataManager* dm, UISelectBike* screen) {
    UICustomizeBase::OnInit(dm, screen);
    // A button may be left unset in the scene. The listeners hold a bare `this`, so no click may
    // arrive after the panel is gone.
    if (upgradeBtn) upgradeBtn->onClick.SetListener([this] { OnUpgradeClick(); });
    if (colorBtn) colorBtn->onClick.SetListener([this] { OnColorClick(); });
    if (rimBtn) rimBtn->onClick.SetListener([this] { OnRimClick(); });
    if (wheelBtn) wheelBtn->onClick.SetListener([this] { OnWheelClick(); });
}

void BikeCustomize::OnBuyItem() {
    if (selectBike) selectBike->OnBuyBike();
}

void BikeCustomize::OnUpgradeClick() {
    if (selectBike) selectBike->ShowCustomize(BikeCustomizeUI::Upgrade);
}
void BikeCustomize::OnColorClick() {
    if (selectBike) selectBike->ShowCustomize(BikeCustomizeUI::ColorShop);
}
void BikeCustomize::OnRimClick() {
    if (selectBike) selectBike->ShowCustomize(BikeCustomizeUI::RimShop);
}
void BikeCustomize::OnWheelClick() {
    if (selectBike) selectBike->ShowCustomize(BikeCustomizeUI::WheelShop);
}

}  // namespace flipline
