/*
 * Supplies the defaults the panels inherit: keeping their two references, switching their object
 * on and off, and saving after a claimed reward while the data manager exists.
 */
#include "game/garage/ui_customize_base.h"

#include "engine/game_object.h"
#include "game/data/data_manager.h"
#include "game/garage/ui_select_bike.h"

namespace flipline {

void UICustomizeBase::OnInit(DataManager* dm, UISelectBike* screen) {
    dataManager = dm;
    selectBike = screen;
}

void UICustomizeBase::OnShow() {
    gameObject()->SetActive(true);
}

void UICustomizeBase::OnHide() {
    gameObject()->SetActive(false);
}

void UICustomizeBase::OnClaimAdsReward() {
    if (DataManager* dm = dataManager.get()) dm->Save();
}

}  // namespace flipline
