#pragma once
// Base of the bike screen's panels (the customise buttons, the upgrades and the three shops),
// shown one at a time by the bike screen.
#include "engine/component.h"
#include "engine/object.h"

namespace flipline {

class DataManager;
class UISelectBike;

class UICustomizeBase : public engine::Behaviour {
  public:
    engine::Ref<DataManager> dataManager;
    engine::Ref<UISelectBike> selectBike;

    // Keeps both.
    virtual void OnInit(DataManager* dataManager, UISelectBike* selectBike);
    // Shows and hides the panel's object.
    virtual void OnShow();
    virtual void OnHide();
    // The garage's buy button while this panel is up.
    virtual void OnBuyItem() {}
    virtual void OnGetItem() {}
    // A rewarded advertisement for a part was watched; the base saves.
    virtual void OnClaimAdsReward();
};

}  // namespace flipline
