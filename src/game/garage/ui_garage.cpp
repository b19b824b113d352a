/*
 * Shows the garage home screen and passes its button presses to the game manager. MakeGarageScreen
 * builds the widgets and leaves the screen switched off; Init then hands over the managers and
 * connects the buttons. Refresh copies the current bike, character and level into the labels, and
 * runs from Init, on each enable and after gifts.
 */
#include "game/garage/ui_garage.h"

#include "engine/ui/ui.h"
#include "game/core/game_manager.h"
#include "game/data/data_manager.h"
#include "game/ui/panel_builders.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_top_bar.h"

namespace flipline {

using namespace ui_kit;

void UIGarage::Init(DataManager* dm, GameManager* gm, UIManager* ui) {
    dataManager_ = dm;
    gameManager_ = gm;
    if (topBar) topBar->Init(dm, ui, this);
    // The listeners read gameManager_ at the moment of the press, so a press after the manager is
    // gone does nothing.
    if (playButton)
        playButton->onClick.SetListener([this] {
            if (gameManager_) gameManager_->OnRace();
        });
    if (levelsButton)
        levelsButton->onClick.SetListener([this] {
            if (gameManager_) gameManager_->ShowSelectLevel();
        });
    Refresh();
}

void UIGarage::OnEnable() {
    PopupBase::OnEnable();
    Refresh();
}

void UIGarage::Refresh() {
    DataManager* dm = dataManager_.get();
    // The screen can be enabled before Init or before the data is loaded; the labels then keep
    // their text until a later Refresh.
    if (!dm || !dm->isLoaded) return;
    if (bikeText) bikeText->setText(dm->currentBike().name + "  ·  " + dm->currentCharacter().name);
    // Without a current level the label stays as it was; a level with index 7 shows as LEVEL 7.
    if (levelText)
        if (LevelData* l = dm->currentLevel())
            levelText->setText("LEVEL " + std::to_string(l->index));
}

// Both gift handlers come through here, so the header and the labels below it change together.
void UIGarage::UpdateTopBarUI() {
    if (topBar) topBar->UpdateTopBar();
    Refresh();
}

void UIGarage::OnGetBikeGift() {
    UpdateTopBarUI();
}
void UIGarage::OnGetCharacterGift() {
    UpdateTopBarUI();
}

UIGarage* MakeGarageScreen(engine::Transform* canvasRoot) {
    engine::RectTransform* panel = Fill("Garage", canvasRoot);
    engine::GameObject* go = panel->gameObject();
    // Switched off before the component is added, so that it does not wake while its fields are
    // still empty.
    go->SetActive(false);
    auto* garage = go->AddComponent<UIGarage>();
    garage->state = UIGameState::Garage;
    garage->animationIn = PopupAnim::FadeIn;
    garage->animationOut = PopupAnim::FadeOut;
    garage->positionStart = garage->positionOut = MoveDirection::ParentPosition;
    garage->timeAnimationIn = 0.3f;
    garage->timeAnimationOut = 0.25f;
    garage->topBar = MakeTopBar(panel);
    engine::RectTransform* info = Node("Info", panel, {0, 0}, {0, 0}, {60, 60}, {900, 200}, {0, 0});
    AddImage(info, "panel_dark");
    // The two labels share the info panel: the level takes the upper half (0.5 to 1), the bike the
    // lower (0 to 0.5).
    garage->levelText = AddText(Node("Level", info, {0, 0.5f}, {1, 1}, {0, -10}, {-60, 0}), "",
                                kHeadingSize, engine::TextAnchor::MiddleLeft, true, palette::kGold);
    garage->bikeText = AddText(Node("Bike", info, {0, 0}, {1, 0.5f}, {0, 10}, {-60, 0}), "",
                               kBodySize, engine::TextAnchor::MiddleLeft);
    engine::RectTransform* right =
        Node("Actions", panel, {1, 0}, {1, 0}, {-60, 60}, {460, 330}, {1, 0});
    garage->playButton = AddButton(right, "Play", "RACE", "button_green", {0, 70}, {440, 170});
    garage->levelsButton =
        AddButton(right, "Levels", "LEVELS", "button_blue", {0, -110}, {440, 110});
    // Switching on once lets the finished screen wake with its widgets in place; switching off
    // again leaves it hidden until it is opened.
    go->SetActive(true);
    go->SetActive(false);
    return garage;
}

}  // namespace flipline
