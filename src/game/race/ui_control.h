#pragma once
// The in-race screen: level label, race timer, pause button and flip badge, over the four
// hold buttons. Esc (or the pad's Start) works the pause button, and resumes a paused race.
#include "engine/object.h"
#include "game/core/enums.h"
#include "game/race/race_screen.h"
#include "game/ui/popup_base.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace flipline {

class UIAnimBase;

class UIControl : public PopupBase, public IRaceScreen {
  public:
    // The first one made.
    static UIControl* Instance() { return instance_; }

    // Scene data.
    engine::Ref<engine::Button> pauseBtn;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> timerText;
    engine::Ref<UIAnimBase> flipAnim;

    void OnStartGame(int level) override;
    void SetTimerText(float seconds) override;
    void FlipAnim() override;
    void OnPauseClick();
    void OnTutorialDone(TutorialID id);
    // Resumes a paused race from the keyboard.
    void OnResumeClick();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // The race needs the whole screen: the result and pause screens' medium rectangle goes.
    void OnShowFinished() override;

  private:
    static inline thread_local UIControl* instance_ = nullptr;
};

}  // namespace flipline
