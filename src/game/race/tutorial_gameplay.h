#pragma once
// Teaches the ride controls one at a time on the in-race screen. A new player starts with only
// the gas button; the brake and rotate buttons appear once their step is done (from player
// level 2 they are always there). When the bike enters a tutorial zone whose step is not done,
// the screen dims, a copy of the step's button shows above the dim with a pointing hand and an
// instruction; a tap on the hand (or pressing that control on the keys or the pad) marks the
// step done, reveals the real button and has the race perform the move for a moment. The race
// runs on meanwhile.
#include <optional>

#include "engine/component.h"
#include "engine/object.h"
#include "game/core/enums.h"
#include "game/race/race_controls.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace flipline {

class DataManager;
class LevelController;
class UIControl;

class TutorialGameplay : public engine::Behaviour {
  public:
    static constexpr float kDimAlpha = 0.7f;

    // Scene data.
    engine::Ref<UIControl> controlUI;
    engine::Ref<engine::Button> handFocus;
    engine::Ref<engine::Image> backGround;
    engine::Ref<engine::Text> description;
    // Above the dim layer: holds the button copy.
    engine::Ref<engine::RectTransform> fakeTransform;
    engine::Ref<engine::RectTransform> gasBtn, brakeBtn, leftBtn, rightBtn;
    // The overlay as a whole: shown while a step runs.
    engine::Ref<engine::GameObject> content;

    // Taken from DataManager::Instance() when needed.
    DataManager* dataManager = nullptr;
    engine::Ref<engine::GameObject> fakeObject;
    TutorialID currentTut = TutorialID::None;
    // The hand may be tapped.
    bool canPressBtn = true;

    // Shows the buttons the player has learnt and hides the overlay (a new race).
    void OnStartGame();
    void ShowTutorial(TutorialID id);
    void OnHandClick();
    // Ends the running step.
    void OnClick();
    void HideContent();
    // A copy of `original` under the overlay layer that only shows it.
    void SpawnFakeObject(engine::RectTransform* original);
    void ClearFakeObject();

    bool isShowing() const;
    // The instruction of a step ("" for steps without a button).
    static const char* InstructionFor(TutorialID id);

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    DataManager* Data();
    engine::RectTransform* ButtonFor(TutorialID id) const;
    // A race controller that this screen has not prepared for yet.
    void CheckNewRace();
    static std::optional<RaceControl> ControlFor(TutorialID id);
    void OnZoneEntered(TutorialID id);
    // The race has crashed or finished.
    static bool RaceOver();

    engine::Ref<LevelController> preparedFor_;
    // The step's control was held at the last look (keys or pad).
    bool stepControlHeld_ = false;
};

// Builds the overlay over everything else on the in-race panel `racePanel`, for its four hold
// buttons.
TutorialGameplay* MakeTutorialGameplay(engine::Transform* racePanel, UIControl* screen,
                                       engine::RectTransform* gas, engine::RectTransform* brake,
                                       engine::RectTransform* left, engine::RectTransform* right);

}  // namespace flipline
