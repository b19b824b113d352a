#pragma once
// The bike screen's upgrade panel: top speed, acceleration and brake, one level at a time for
// the bike's flat upgrade price. At the maximum a line takes nothing more; short of gold the
// reward popup offers the level.
#include <string>

#include "engine/object.h"
#include "game/garage/ui_customize_base.h"

namespace flipline {

class UIUpgradeItem;

class UpgradeManager : public UICustomizeBase {
  public:
    // Scene data: the lines 0, 1, 2 and the icons the reward popup shows for them.
    engine::Ref<UIUpgradeItem> speedUpgrade, accelUpgrade, brakeUprade;
    std::string speedIcon = "icon_speed", brakeIcon = "icon_brake", accelIcon = "icon_accel";

    void OnInit(DataManager* dataManager, UISelectBike* selectBike) override;
    void OnShow() override;
    void UpdateUpgradeUI();

    // Buys one level of the line (the home tutorial presses the first for the player).
    void OnUpgradeSpeed() { Upgrade(0); }
    void OnUpgradeAccel() { Upgrade(1); }
    void OnUpgradeBrake() { Upgrade(2); }

  private:
    void Upgrade(int line);
    // One level more (logged with how it was paid for); the bar, sound and effect.
    void Raise(int line, const char* paidWith);
    UIUpgradeItem* Widget(int line) const;
};

}  // namespace flipline
