#pragma once
// The garage's home screen in its least form until the showroom screens arrive: the header with
// the player's level and currencies, the chosen bike and level, and the race button.
#include "engine/object.h"
#include "game/ui/popup_base.h"
#include "game/ui/screen_contracts.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace flipline {

class DataManager;
class GameManager;
class UIManager;
class UITopBar;

class UIGarage : public PopupBase, public IGarageScreen {
  public:
    UITopBar* topBar = nullptr;
    engine::Button* playButton = nullptr;
    engine::Button* levelsButton = nullptr;
    engine::Text* bikeText = nullptr;
    engine::Text* levelText = nullptr;

    void Init(DataManager* dataManager, GameManager* gameManager, UIManager* ui) override;
    void UpdateTopBarUI();
    void OnGetBikeGift();
    void OnGetCharacterGift();

  protected:
    void OnEnable() override;

  private:
    void Refresh();
    engine::Ref<DataManager> dataManager_;
    engine::Ref<GameManager> gameManager_;
};

UIGarage* MakeGarageScreen(engine::Transform* canvasRoot);

}  // namespace flipline
