#pragma once
// The splash panel: a full-screen overlay with a message line and a fill bar, shown during the
// first load and whenever the game waits for an app-open advertisement.
//
// Hidden (content inactive) -> showing (alpha rising to 1, the countdown running, the bar
// filling) -> fading out (isLoading stays true until the fade ends). A show request while it
// is showing or fading out only restarts the countdown; the message stays.
#include <string>

#include "engine/component.h"
#include "engine/routine.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace flipline {

class SplashLoading : public engine::Behaviour {
  public:
    // The panel of the running game.
    static SplashLoading* instance();

    // Scene data; what is missing is found when the panel is created.
    engine::Transform* contentTransform = nullptr;  // default: the first child
    engine::CanvasGroup* canvasGroup = nullptr;     // default: on the content
    engine::GameObject* loadingObject = nullptr;    // switched on with every showing
    engine::Text* message = nullptr;
    engine::Image* loadingImage = nullptr;  // the fill bar, 0..1
    // The full-screen picture (by name in the art library): held only while the panel is up.
    engine::Image* background = nullptr;
    std::string backgroundPicture;

    engine::GameObject* content = nullptr;
    float elapsedTime = 0.0f;
    bool isLoading = false;

    static constexpr float kFadeInSeconds = 0.25f;
    static constexpr float kFadeOutSeconds = 0.125f;

    // Both work on the running panel, whatever object they are called on.
    static void ShowLoading(const std::string& message, float durationAutoHide, bool autoHide);
    // Stops the pending steps and hides the panel.
    static void HideLoading();

    void Show(const std::string& text, float duration, bool autoHide);
    void Hide();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine WaitToShow(std::string text, bool autoHide);
    engine::Routine DOAutoHide(bool autoHide);
    void SetMessage(const std::string& text);

    engine::Coroutine autoHideStep_;
};

}  // namespace flipline
