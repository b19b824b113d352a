#pragma once
// The bike screen's first panel: the buttons to the upgrades and the paint, rim and tyre
// shops; on it the buy button unlocks the browsed bike.
#include "engine/object.h"
#include "game/garage/ui_customize_base.h"

namespace engine {
class Button;
}

namespace flipline {

class BikeCustomize : public UICustomizeBase {
  public:
    // Scene data.
    engine::Ref<engine::Button> upgradeBtn, colorBtn, rimBtn, wheelBtn;

    void OnInit(DataManager* dataManager, UISelectBike* selectBike) override;
    void OnBuyItem() override;

    // What the buttons do (the home tutorial presses the first for the player).
    void OnUpgradeClick();
    void OnColorClick();
    void OnRimClick();
    void OnWheelClick();
};

}  // namespace flipline
