#pragma once
// The garage screen over the showroom: the header, three sub-screens (home, bike, rider) and
// the buttons they share: race, back, and the unlock button of the browsed item's kind
// (gold or diamonds, advertisements, a level or a calendar day), with a lock over a locked
// item.
//
//   garage->SetGaraUI(UIGaraSelectState::SelectBike);   // sub-screen and camera pose
//   garage->RaceOrBuy(bike.isOwner, &bike, bike.unlockPrice);
#include <map>

#include "engine/object.h"
#include "game/data/item_catalogues.h"
#include "game/garage/garage_states.h"
#include "game/ui/popup_base.h"
#include "game/ui/screen_contracts.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace flipline {

class DataManager;
class GameManager;
class UIGaraHome;
class UIManager;
class UISelectBike;
class UISelectCharacter;
class UITopBar;

class UIGarage : public PopupBase, public IGarageScreen {
  public:
    // Scene data.
    engine::Ref<engine::Button> raceBtn, backBtn, buyBtn, adsBuyBtn, levelBuyBtn;
    engine::Ref<engine::Text> buyText, levelBuyText, adBuyText;
    // On the race button: the level it starts.
    engine::Ref<engine::Text> raceLevelText;
    // The buy button's currency picture (gold or a diamond).
    engine::Ref<engine::Image> buyIcon;
    engine::Ref<engine::GameObject> lockIcon;
    UITopBar* topBar = nullptr;
    engine::Ref<UIGaraHome> homeUI;
    engine::Ref<UISelectBike> selectBike;
    engine::Ref<UISelectCharacter> selectCharacter;

    std::map<UIGaraSelectState, engine::Ref<PopupBase>> gameStatesUI;
    UIGaraSelectState lastStateActive = UIGaraSelectState::None;
    // Browse notifications seen; the first two (bike and rider, as the garage first shows)
    // leave the buttons alone.
    int countStart = 0;

    void Init(DataManager* dataManager, GameManager* gameManager, UIManager* ui) override;
    void SetGaraUI(UIGaraSelectState state);
    void RaceOrBuy(bool isOwner, const ItemDataBase* item, int price);
    void UpdateAdsCountProgress(int adsCount, int unlockPrice);
    void OnBackClick();
    void OnClikRace();
    // The home's LEVELS button: the level list, whatever the player's level.
    void OnLevelsClick();
    void OnBuy();
    void OnBikeChange(BikeData& data);
    void OnCharacterChange(CharacterData& data);
    void OnBuyBikeOrCharacter();
    void OnGetBikeGift();
    void OnGetCharacterGift();
    void UpdateTopBarUI();

    // From this player level on the race button opens the level list.
    static constexpr int kLevelListFrom = 3;
    // Whether the race button opens the level list: from kLevelListFrom on, once a screen
    // fills UIGameState::SelectLevel. Until then it races the current level.
    bool LevelSelectionOpens() const;
    // A screen fills UIGameState::SelectLevel.
    bool HasLevelList() const;

    DataManager* dataManager() const { return dataManager_.get(); }

  protected:
    void Start() override;
    void OnShowFinished() override;
    void OnHideStarting() override;

  private:
    // The buttons and lock for a browsed item; true when it is owned.
    bool Browse(const ItemDataBase& data);
    void ShowOnly(engine::Button* shown);
    void WriteRaceLevel();
    engine::Ref<DataManager> dataManager_;
    engine::Ref<GameManager> gameManager_;
    engine::Ref<UIManager> uiManager_;
};

// Builds the garage screen and its sub-screens under `canvasRoot` (hidden).
UIGarage* MakeGarageScreen(engine::Transform* canvasRoot);

}  // namespace flipline
