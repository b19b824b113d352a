#pragma once
// The in-game loading screen shown around every scene swap: a background picture that changes
// with each showing, a spinner and a hint line that changes every few seconds. A showing either
// hides itself (after its duration, or at once when the ad controller has reached its start-up
// milestones) or lasts until its owner hides it. Hiding reopens the single-action gate.
#include <functional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "game/ui/popup_base.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace flipline {

class UILoading : public PopupBase {
  public:
    using Action = std::function<void()>;

    static UILoading* Instance();

    // Scene data.
    engine::Image* imageBackground = nullptr;
    engine::Image* imageFill = nullptr;  // the spinner; its transform turns
    float rotateSpeed = 10.0f;           // degrees per second
    // Background pictures by name (ArtLibrary), used in turn; each is painted when first shown,
    // so those not shown yet take no memory.
    std::vector<std::string> pictures;
    engine::Text* status = nullptr;
    std::vector<std::string> tipTricks;
    float statusLoop = 3.0f;

    // The current showing.
    float timeLoading = 5.0f;
    float timeCount = 0.0f;
    float timeTemp = 0.0f;
    bool isLoading = false;
    bool autoHide = true;
    int indexSprite = 0;
    Action onDoneAction;

    // Start-up milestones of the ad controller after which an auto-hiding showing ends at once.
    static constexpr int kStartupMilestones = 2;
    static constexpr float kPreLoadingSeconds = 6.0f;
    static constexpr const char* kDefaultTip = "Loading... please wait!";

    // Takes over the screen that is already up when the main scene opens.
    static void PreLoading();
    // A new showing during one restarts it and drops the earlier done action unrun.
    static void ShowLoading(Action onDone, float duration, bool autoHideShowing);
    // The done action runs (before the screen starts to hide) only when asked for.
    static void HideLoading(bool callDoneAction);
    static std::string TipTrick();

  protected:
    void Awake() override;
    void OnDestroy() override;
    // Lets the background go once the screen is down: a full-screen picture that the art
    // library paints again for the next showing.
    void OnDisable() override;
    void Update() override;
};

}  // namespace flipline
