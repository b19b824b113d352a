#pragma once
// The garage's home: the bike and rider buttons, the free-gold offer for a rewarded
// advertisement, how many riders are owned ("OPEN 2/6") and the way to the level list.
#include <vector>

#include "engine/object.h"
#include "game/core/enums.h"
#include "game/garage/reward_listener.h"
#include "game/ui/popup_base.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace flipline {

class DataManager;
class UIAnimBase;
class UIGarage;

class UIGaraHome : public PopupBase {
  public:
    // Scene data.
    engine::Ref<engine::Button> bikeBtn, characterBtn, watchAdsBtn, levelsBtn;
    engine::Ref<engine::Text> characterCollection, freeCointText;
    int coinReward = 3000;
    std::vector<engine::Ref<UIAnimBase>> btnAnims;

    void OnInitGame(DataManager* dataManager, UIGarage* garage);
    // What the buttons do (the home tutorial presses the first for the player).
    void OnSelectBike();
    void OnSelectCharacter();
    void OnSelectLevels();
    void OnWatchAds();
    void OnClaimReward(bool accepted, RewardType reward);
    void OnGetCharacterGift();
    void OnHideComplete();

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnShowFinished() override;

  private:
    void WriteCollection();
    engine::Ref<DataManager> dataManager_;
    engine::Ref<UIGarage> garage_;
    RewardListener rewards_;
};

}  // namespace flipline
