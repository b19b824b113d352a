#pragma once
// The paint, rim and tyre shops of the bike screen. Each bike owns, fits and counts watched
// advertisements for its own parts; a shop lists its whole catalogue as a strip:
//
//   tap a part      -> the showroom bike wears it; an owned part is fitted at once
//   buy (gold)      -> at the bike's price for that kind of part; short of gold, the reward
//                      popup's offer
//   buy (Reward)    -> a rewarded advertisement counts towards it
//   leave the shop  -> the bike wears its fitted part again
#include <functional>
#include <vector>

#include "engine/object.h"
#include "game/data/item_catalogues.h"
#include "game/garage/ui_customize_base.h"
#include "game/garage/unlock_rules.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace engine

namespace flipline {

class GaraController;
class UIItemShopBase;

// What tells the three shops apart: the catalogue, the bike's list of entries for it, the
// fitted field, the bike's price field and the showroom call.
struct ShopKind {
    std::vector<ItemDataBase*> (*parts)(DataManager& dm);
    ItemSavebase* (*entry)(BikeData& bike, int32_t index);
    int32_t BikeData::*fitted;
    int32_t BikeItemPrice::*price;
    void (*showOnModel)(GaraController& gara, const ItemDataBase& part);
    // The wheel shop takes the bike's count of watched advertisements onto the part.
    bool takesAdsCount;
};

class UIShopBase : public UICustomizeBase {
  public:
    explicit UIShopBase(const ShopKind& kind) : kind_(kind) {}

    // Scene data.
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> contentPanel, viewport;
    // Makes one thumbnail under the given parent.
    std::function<UIItemShopBase*(engine::Transform*)> ItemTemplate;
    engine::Ref<engine::Transform> Content;

    std::vector<engine::Ref<UIItemShopBase>> _uIItemBaseList;
    engine::Ref<UIItemShopBase> _currentItem;
    BikeData* _bikeModel = nullptr;

    void OnInit(DataManager* dataManager, UISelectBike* selectBike) override;
    void OnShow() override;
    void OnHide() override;
    void OnBuyItem() override;
    void OnGetItem() override;
    void OnClaimAdsReward() override;

    virtual void ResetToCurrentItem();
    virtual void OnSelectItem(UIItemShopBase* item);
    virtual void OnItemChanged();

  protected:
    void OnDisable() override;

  private:
    int32_t BikePrice(const BikeData& bike) const { return bike.itemsPrice.*kind_.price; }
    // The bike's price for a gold part, else the part's own.
    int32_t PriceOf(const UIItemShopBase& item) const;
    void GetItem(UIItemShopBase& item, BikeData& bike, const Payment& payment);
    void StopScrolling();

    const ShopKind& kind_;
};

class ColorShop : public UIShopBase {
  public:
    ColorShop();
};
class RimShop : public UIShopBase {
  public:
    RimShop();
};
class WheelShop : public UIShopBase {
  public:
    WheelShop();
};

}  // namespace flipline
