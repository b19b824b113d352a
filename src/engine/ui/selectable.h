#pragma once
// Base of the interactive widgets: an interactable flag (also switched off by CanvasGroups
// above) and a colour-tint transition of a target graphic between the normal, highlighted
// (pointer over), pressed and disabled states. Several pointers may be on it at once.
#include <vector>

#include "engine/math/color.h"
#include "engine/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    Transition transition() const { return transition_; }
    void setTransition(Transition t);
    const ColorBlock& colors() const { return colors_; }
    void setColors(const ColorBlock& c);
    // The graphic the transition tints (the Graphic on the same object unless set).
    Graphic* targetGraphic() const { return target_.get(); }
    void setTargetGraphic(Graphic* g);

    // Its own flag and every CanvasGroup above.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const { return state_; }
    bool IsPressed() const;
    bool IsHighlighted() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    // Re-evaluates the state (a CanvasGroup above may have changed); the UI system calls it
    // every frame.
    void RefreshState(bool instant = false);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void DoStateTransition(SelectionState state, bool instant);
    SelectionState EvaluateState() const;

  private:
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> target_;
    SelectionState state_ = SelectionState::Normal;
    bool stateApplied_ = false;
    std::vector<int> down_;    // pointers pressed on it
    std::vector<int> inside_;  // pointers over it
};

}  // namespace engine
