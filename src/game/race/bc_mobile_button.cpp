/*
 * Answers the bike's input questions by polling at the moment of the call, keeping no state of its
 * own. Each answer joins touch or tilt with a pair of keys, which count only while useKeyboard is
 * on.
 */
#include "game/race/bc_mobile_button.h"

#include "engine/input/input.h"
#include "game/race/bc_ui_controller.h"

namespace flipline {

namespace {

using engine::Input;
using engine::KeyCode;

// An empty reference counts as not pressed.
bool Pressing(const engine::Ref<BC_UIController>& b) {
    BC_UIController* c = b.get();
    return c && c->pressing;
}

bool Keys(bool on, KeyCode a, KeyCode b) {
    return on && (Input::GetKey(a) || Input::GetKey(b));
}

}  // namespace

bool BC_MobileButton::GasPressed() const {
    return Pressing(GasButton) || Keys(useKeyboard, KeyCode::RightArrow, KeyCode::D);
}

bool BC_MobileButton::BrakePressed() const {
    return Pressing(BrakeButton) || Keys(useKeyboard, KeyCode::LeftArrow, KeyCode::A);
}

bool BC_MobileButton::RotateClockwisePressed() const {
    // Tilt is read only while the button is missing: x above 0 turns clockwise, below 0
    // counter-clockwise, and exactly 0 neither way.
    bool touch = RotateRightButton ? Pressing(RotateRightButton) : Input::acceleration().x > 0.0f;
    return touch || Keys(useKeyboard, KeyCode::DownArrow, KeyCode::S);
}

bool BC_MobileButton::RotateCounterClockwisePressed() const {
    bool touch = RotateLeftButton ? Pressing(RotateLeftButton) : Input::acceleration().x < 0.0f;
    return touch || Keys(useKeyboard, KeyCode::UpArrow, KeyCode::W);
}

}  // namespace flipline
