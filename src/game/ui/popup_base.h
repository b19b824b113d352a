#pragma once
// Base of every screen and popup: a panel under the UI canvas root that shows and hides with a
// slide or a fade, on unscaled time (so it animates while the game is paused).
//
// A panel fades when its entry is FadeIn or its exit is FadeOut (it then gets a CanvasGroup)
// and fades both ways; every other panel slides both ways. This is decided once, when the
// panel is set up, from the fields as they are then.
//
//   Show(onStart, onShown, onHidden): onStart when the entry tween starts (after its delay),
//       onShown when it ends, onHidden once, when the panel next finishes hiding (a later Show
//       replaces it).
//   Hide(onCompleted): at the end of the exit, in order: the stored onHidden, the
//       onHideCompleted event, onCompleted; then the panel's object is deactivated.
#include <functional>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/tween/ease.h"
#include "game/core/enums.h"
#include "game/ui/popup_types.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace flipline {

class PopupBase : public engine::Behaviour {
  public:
    using Action = std::function<void()>;

    // Scene data.
    UIGameState state = UIGameState::NONE;
    PopupAnim animationIn = PopupAnim::SlideIn;
    engine::Ease easeIn = engine::Ease::OutCubic;
    MoveDirection positionStart = MoveDirection::BottomScreenEdge;
    float timeAnimationIn = 0.4f;
    float timeDelayIn = 0.0f;
    PopupAnim animationOut = PopupAnim::SlideOut;
    engine::Ease easeOut = engine::Ease::InCubic;
    MoveDirection positionOut = MoveDirection::BottomScreenEdge;
    float timeAnimationOut = 1.0f;
    float timeDelayOut = 0.0f;

    // Scene-configured events.
    engine::Event<> onShowStart;
    engine::Event<> onShowCompleted;
    engine::Event<> onHideCompleted;

    void Show(Action actionOnShowStart = nullptr, Action actionOnShowCompleted = nullptr,
              Action actionOnHideCompleted = nullptr);
    // `force` is accepted for callers that pass it; it changes nothing.
    void Hide(Action onCompleted = nullptr, bool force = false);

    bool isShow() const { return isShow_; }
    // Shown and its entry has finished.
    bool entered() const { return isShow_ && entered_; }
    bool fades() const;
    engine::RectTransform* rectTransform() const;
    engine::CanvasGroup* canvasGroup() const;

  protected:
    void Awake() override;
    // After an entry finishes.
    virtual void OnShowFinished() {}
    // At the start of every hide.
    virtual void OnHideStarting() {}
    // For a panel that is already up when its scene opens: shown, without the entry.
    void MarkShown();

  private:
    void SetUp();
    bool CanAnimate() const;
    void RunHideCompleted(Action onCompleted);

    bool setUp_ = false;
    bool isShow_ = false;
    bool entered_ = false;
    engine::RectTransform* rectTransform_ = nullptr;
    engine::CanvasGroup* canvasGroup_ = nullptr;
    Action actionOnHideCompleted_;
};

// A popup that fades in and out where it stands (prompts, advertisement panels).
void FadeInPlace(PopupBase& popup, float timeIn = 0.25f, float timeOut = 0.2f);

}  // namespace flipline
