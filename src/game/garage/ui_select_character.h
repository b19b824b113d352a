#pragma once
// The rider screen: the browsed rider's name and bars, a thumbnail for every rider, and the
// rider's unlock by type.
#include <functional>
#include <vector>

#include "engine/object.h"
#include "game/core/enums.h"
#include "game/garage/reward_listener.h"
#include "game/garage/ui_surfing_base.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace flipline {

class BikeInfor;
class UICharacterItem;

class UISelectCharacter : public UISurfingbase {
  public:
    // Scene data.
    engine::Ref<BikeInfor> characterInfor;
    engine::Ref<engine::Transform> spawnContent;
    // Makes one thumbnail under the given parent.
    std::function<UICharacterItem*(engine::Transform*)> itemTemplate;
    engine::Ref<engine::Text> nameText, countText;

    std::vector<engine::Ref<UICharacterItem>> _uIItemBaseList;
    engine::Ref<UICharacterItem> _currentItem;
    CharacterData* currentCharacter = nullptr;

    void Init(DataManager* dataManager, UIGarage* garage) override;
    void OnGaraShowCompleted() override;
    void OnDataChanged(int index) override;
    void OnBuy() override;
    void OnBackClick() override;

    void OnSelectItem(UICharacterItem* item);
    void OnBuyCharacter();
    void OnGetCharacter();
    void OnClampCharacterReward(bool accepted, RewardType reward);
    void OnGetCharacterGift();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnShowFinished() override;
    ItemDataBase* Browsed() const override { return currentCharacter; }
    GarageItemKind Kind() const override { return GarageItemKind::Rider; }
    RewardType AdType() const override { return RewardType::ClamCharacterGara; }
    void TakeBrowsed() override;
    void ShowUnlocked() override;

  private:
    RewardListener rewards_;
};

}  // namespace flipline
