#pragma once
// Base of the bike and rider screens: one catalogue item browsed at a time, paged with next
// and previous buttons that hide at the ends.
//
//   screen->setCurrentData(3);   // clamped into 1..count; the buttons follow; OnDataChanged(3)
#include <vector>

#include "engine/object.h"
#include "game/core/enums.h"
#include "game/data/item_catalogues.h"
#include "game/garage/unlock_rules.h"
#include "game/ui/popup_base.h"

namespace engine {
class Button;
}

namespace flipline {

class DataManager;
class UIGarage;

class UISurfingbase : public PopupBase {
  public:
    // Scene data.
    engine::Ref<engine::Button> nextBtn, preBtn;

    // The catalogue browsed, in catalogue order (the working copies).
    std::vector<ItemDataBase*> listData;
    engine::Ref<DataManager> dataManager;
    engine::Ref<UIGarage> m_uiGara;

    int currentData() const { return _currentData; }
    void setCurrentData(int value);
    void OnNext();
    void OnPrevious();

    virtual void OnBackClick() {}
    virtual void OnBuy() {}
    // Empties listData and keeps both.
    virtual void Init(DataManager* dataManager, UIGarage* garage);
    virtual void OnGaraShowCompleted() {}
    virtual void OnDataChanged(int index) { (void)index; }
    virtual void CustomLateUpdate() {}

  protected:
    void Start() override;
    int count() const { return static_cast<int>(listData.size()); }

    // The unlock of the browsed item, the same for bikes and riders.
    virtual ItemDataBase* Browsed() const { return nullptr; }
    virtual GarageItemKind Kind() const = 0;
    virtual RewardType AdType() const = 0;
    // Owned and selected (the game flow logs the purchase); not saved yet.
    virtual void TakeBrowsed() = 0;
    // What shows the unlock besides the sound: the effect and the buttons.
    virtual void ShowUnlocked() = 0;

    // By the unlock type: paid for and obtained, an advertisement asked for, or a toast.
    void BuyBrowsed();
    // Obtained: owned, selected and saved (`paid`: the payment's save already held it).
    void GetBrowsed(bool paid);
    // A rewarded advertisement of AdType() watched: one more towards the browsed item, which
    // is obtained at its price. Saved either way.
    void CountWatchedAd(bool accepted, RewardType type);

  private:
    int _currentData = 1;
};

}  // namespace flipline
