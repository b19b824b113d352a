#pragma once
// An on/off widget: a click flips isOn; `graphic` (the check mark) shows while on. Toggles in a
// ToggleGroup are exclusive: turning one on turns the others off, and unless the group allows
// switching off, the last one on cannot be turned off by a click.
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    enum class ToggleTransition { None, Fade };

    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* g);
    ToggleTransition toggleTransition() const { return toggleTransition_; }
    void setToggleTransition(ToggleTransition t) { toggleTransition_ = t; }
    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic(bool instant);

    bool isOn_ = false;
    Ref<Graphic> graphic_;
    ToggleTransition toggleTransition_ = ToggleTransition::Fade;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public UIBehaviour {
  public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Turns the others off (with their callbacks).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    // Turns the first toggle on when none is and switching off is not allowed.
    void EnsureValidState();

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    const std::vector<Toggle*>& toggles() const { return toggles_; }

  protected:
    void OnEnable() override { EnsureValidState(); }

  private:
    bool allowSwitchOff_ = false;
    std::vector<Toggle*> toggles_;
};

}  // namespace engine
