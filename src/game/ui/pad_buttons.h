#pragma once
// The gamepad on the screens. A panel names its buttons for the pad with a PadButtons on its
// object: A presses the first of `primary` and B the first of `secondary` that is shown,
// clickable and not covered (a tap at its centre would reach it), while the panel is up: its
// object active and, for a PopupBase panel, its entry finished. A popup's dim or the loading
// screen thus keeps the pad off what is below, as it keeps a finger off.
//
//   PadButtons& pad = PadButtons::On(*popup->gameObject());
//   pad.primary = {popup->okBtn};
//   pad.secondary = {popup->closeBtn};
//
// One PadButtonPresser (on the UI canvas) does the pressing: one press per button press.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace flipline {

class PadButtons : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::Button>> primary;
    std::vector<engine::Ref<engine::Button>> secondary;

    // The panel's PadButtons, added when it has none.
    static PadButtons& On(engine::GameObject& panel);
    // Up for the pad: active and, for a PopupBase panel, in.
    bool up() const;
};

class PadButtonPresser : public engine::Behaviour {
  protected:
    void Update() override;
};

// The first of `choices` that a tap would reach now, if any.
engine::Button* ReachableButton(const std::vector<engine::Ref<engine::Button>>& choices);

}  // namespace flipline
