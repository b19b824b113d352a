#pragma once
// Pause during a race and options in the garage (UIGameState::Setting). Racing: "PAUSE", a
// Continue button that resumes the paused race (so do Esc and the pad's Start), and the way
// home. In the garage: "OPTION" and OK back to the garage. Both show the music and sound
// switches, the ghost switch, the control-type chooser, the language and graphics selectors
// and the version label (whose taps open the debug mode).
#include "engine/object.h"
#include "game/ui/popup_base.h"
#include "game/ui/screen_contracts.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace flipline {

class ControlManager;
class LanguageManager;
class SettingToggle;
class VersionInfo;
class VolumeControl;

class UIPause : public PopupBase, public IPauseScreen {
  public:
    // Scene data.
    engine::Ref<engine::Button> closeBtn, okBtn, homeBtn;
    // The privacy options form, in the garage's options where privacy options are required.
    engine::Ref<engine::Button> privacyBtn;
    engine::Ref<engine::Text> title, okText;
    // The option rows; the audio managers bind the switches.
    engine::Ref<VolumeControl> musicControl, soundControl;
    engine::Ref<ControlManager> controlChooser;
    // The ghost of the level's best in races (race_ghost.h).
    engine::Ref<SettingToggle> ghostSwitch;
    engine::Ref<LanguageManager> languageChooser;
    // The graphics quality's row, driven by the QualityManager.
    engine::Ref<engine::Text> qualityLabel;
    engine::Ref<engine::Button> qualityNext, qualityPrev;
    engine::Ref<VersionInfo> version;

    bool isRacing = false;

    void IsRacing(bool racing) override;
    void OnOKClick();
    void OnHomeClick();
    void OnPrivacyClick();

  protected:
    void Awake() override;
    void Update() override;
    void OnShowFinished() override;
    void OnHideStarting() override;

  private:
    // Home or the privacy button on the left, OK beside it, or OK alone in the middle.
    void PlaceButtons();
};

// The pause and options screen under the canvas root, hidden; the caller puts it into the
// switcher's main screens.
UIPause* MakePauseScreen(engine::Transform* canvasRoot);

}  // namespace flipline
