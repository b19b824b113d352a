/*
 * Answers whether gas, brake and each rotation are held, joining the screen buttons, keyboard,
 * gamepad and tilt. The queries read their sources when called; Update only lights the buttons and
 * does not change the answers.
 */
#include "game/race/bc_mobile_button.h"

#include "engine/input/input.h"
#include "game/race/bc_ui_controller.h"
#include "game/race/race_controls.h"

namespace flipline {

namespace {

bool Pressing(const engine::Ref<BC_UIController>& b) {
    BC_UIController* c = b.get();
    return c && c->pressing;
}

}  // namespace

bool BC_MobileButton::HeldElsewhere(RaceControl control) const {
    // useKeyboard switches off the keys only, not the pad.
    return (useKeyboard && KeysHold(control)) || PadHolds(control);
}

bool BC_MobileButton::GasPressed() const {
    return Pressing(GasButton) || HeldElsewhere(RaceControl::Gas);
}

bool BC_MobileButton::BrakePressed() const {
    return Pressing(BrakeButton) || HeldElsewhere(RaceControl::Brake);
}

bool BC_MobileButton::RotateClockwisePressed() const {
    // Tilt counts only when no button is assigned; an assigned but unpressed button gives false
    // whatever the tilt. An x of exactly zero turns neither way.
    bool touch =
        RotateRightButton ? Pressing(RotateRightButton) : engine::Input::acceleration().x > 0.0f;
    return touch || HeldElsewhere(RaceControl::LeanForward);
}

bool BC_MobileButton::RotateCounterClockwisePressed() const {
    bool touch =
        RotateLeftButton ? Pressing(RotateLeftButton) : engine::Input::acceleration().x < 0.0f;
    return touch || HeldElsewhere(RaceControl::LeanBack);
}

void BC_MobileButton::Update() {
    // The buttons show what the keys and the pad hold, as they show a finger.
    auto light = [this](const engine::Ref<BC_UIController>& b, RaceControl control) {
        // Passing false does not hide a finger's press, since the controller shows either state.
        if (BC_UIController* c = b.get()) c->SetLit(HeldElsewhere(control));
    };
    light(GasButton, RaceControl::Gas);
    light(BrakeButton, RaceControl::Brake);
    light(RotateLeftButton, RaceControl::LeanBack);
    light(RotateRightButton, RaceControl::LeanForward);
}

}  // namespace flipline
