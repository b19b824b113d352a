#pragma once
// The guided tour of the garage for the upgrade: the screen darkens, a still copy of the next
// button to press stands above the dark layer with a pointing hand and a hint, and a press on
// it does that button's work for the player: choose the bike, open the upgrades, buy a level of
// top speed (through the upgrade screen's own checks), race.
//
// It starts by itself on the first visit to the garage's home, with nothing over it, after the
// player has won a race and can pay for the current bike's next top-speed level; the "Upgrade"
// tutorial flag marks it done once that level is bought. Until then the game flow offers no
// suggestion or wheel over it (WantsTheGarage).
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/core/enums.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace flipline {

class BikeCustomize;
class DataManager;
class UIGaraHome;
class UIGarage;
class UpgradeManager;

class TutorialHome : public engine::Behaviour {
  public:
    // Scene data.
    engine::Ref<engine::GameObject> layer;  // the tutorial shown: everything below
    engine::Ref<engine::Image> backGround;
    engine::Ref<engine::Button> pressBtn;
    engine::Ref<engine::RectTransform> fakeTransform, hand, hintPlate;
    engine::Ref<engine::Text> hint;
    engine::Ref<UIGarage> garage;
    engine::Ref<UIGaraHome> uiGaraHome;
    engine::Ref<BikeCustomize> bikeCustomize;
    engine::Ref<UpgradeManager> upgradeManager;
    engine::Ref<engine::RectTransform> bikeSelectBtn, engineBtn, upgradeSpeedBtn, raceBtn;
    // The top-speed line the buy button stands in; the hint keeps clear of all of it.
    engine::Ref<engine::RectTransform> upgradeSpeedLine;
    float bgAlpha = 0.7f;
    // Starts the upgrade tutorial by itself when it is due (off: only TutorialUpgrade does).
    bool autoStart = true;

    // State.
    TutorialID tutorialID = TutorialID::None;
    engine::Ref<engine::RectTransform> fakeObject;
    int stepCount = 1;

    void TutorialUpgrade();
    void Show();
    void Hide();
    // The highlight gone and the layer clear, the tutorial still up.
    void HideContent();
    engine::Routine DoAutoHide(float time);
    // The press area's handler.
    void OnClick();

    bool running() const;
    // The upgrade tutorial is due for this player: not done yet, a race won, and the current
    // bike's next top-speed level below its maximum and within the player's gold.
    static bool UpgradeTutorialDue(DataManager& dm);
    // Running, or due: the flow keeps its offers off the garage meanwhile.
    bool WantsTheGarage() const;

  protected:
    void Start() override;
    void Update() override;

  private:
    // The garage's home is up with nothing over it.
    bool GarageHomeFree() const;
    void SpawnFakeObject(engine::RectTransform* button);
    void ClearFakeObject();
    // Fades the layer in over `seconds`, then highlights `next` (none: nothing more).
    void FadeIn(float seconds, engine::RectTransform* next);
    void Highlight(engine::RectTransform* button);
    void PointAt(engine::RectTransform* button);
};

// The tutorial's layer over the garage screen (under the popups), hidden.
TutorialHome* MakeHomeTutorial(engine::Transform* canvasRoot, UIGarage* garage);

}  // namespace flipline
