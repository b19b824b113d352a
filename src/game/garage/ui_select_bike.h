#pragma once
// The bike screen: the browsed bike's name and bars, the customise panel while it is owned,
// and its unlock by type. It hosts the upgrades and the three shops as panels.
#include <string>
#include <vector>

#include "engine/object.h"
#include "game/core/enums.h"
#include "game/garage/garage_states.h"
#include "game/garage/reward_listener.h"
#include "game/garage/ui_surfing_base.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace flipline {

class BikeInfor;
class UICustomizeBase;

class UISelectBike : public UISurfingbase {
  public:
    // Scene data.
    engine::Ref<engine::GameObject> bikeCustomList;
    engine::Ref<BikeInfor> bikeInfor;
    // By BikeCustomizeUI: the customise buttons, upgrades, paint, rim and tyre shops.
    std::vector<engine::Ref<UICustomizeBase>> listShop;
    engine::Ref<engine::Text> nameText, countText;

    BikeCustomizeUI lastStateActive = BikeCustomizeUI::None;
    BikeData* currentBike = nullptr;

    void Init(DataManager* dataManager, UIGarage* garage) override;
    void OnGaraShowCompleted() override;
    void OnDataChanged(int index) override;
    void OnBuy() override;
    void OnBackClick() override;

    void ShowCustomize(BikeCustomizeUI state);
    UICustomizeBase* Panel(BikeCustomizeUI state) const;
    void OnBuyBike();
    void OnGetBike();
    void OnClaimAdsReward(bool accepted, RewardType reward);
    void OnGetBikeGift();
    // After an upgrade: bar `index` (1 top speed, 2 acceleration, 3 brake) to `value`.
    void OnUpgradeSuccess(int index, float value);

    // Passed on to the garage.
    void UpdateAdsCountProgress(int adsCount, int unlockPrice);
    void UpdateTopBarUI();
    void RaceOrBuy(bool isOwner, const ItemDataBase* item, int price);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    ItemDataBase* Browsed() const override { return currentBike; }
    GarageItemKind Kind() const override { return GarageItemKind::Bike; }
    RewardType AdType() const override { return RewardType::ClaimBikeGara; }
    void TakeBrowsed() override;
    void ShowUnlocked() override;

  private:
    void ShowBars(BikeData& bike);
    RewardListener rewards_;
};

}  // namespace flipline
