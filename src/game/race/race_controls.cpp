/*
 * Answers whether a race control is held on the keyboard or on the gamepad, and hands out the
 * pause press. The two held queries read the devices on each call and keep nothing, so a caller
 * that accepts either device asks both. The pause query does keep state: the last frame whose
 * press it gave out, held in a service of the current runtime, so its callers share it.
 */
#include "game/race/race_controls.h"

#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/runtime.h"
#include "engine/time.h"

namespace flipline {

using engine::Gamepad;
using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;

bool KeysHold(RaceControl control) {
    auto either = [](KeyCode a, KeyCode b) { return Input::GetKey(a) || Input::GetKey(b); };
    switch (control) {
        case RaceControl::Gas:
            return either(KeyCode::RightArrow, KeyCode::D);
        case RaceControl::Brake:
            return either(KeyCode::LeftArrow, KeyCode::A);
        case RaceControl::LeanBack:
            return either(KeyCode::UpArrow, KeyCode::W);
        case RaceControl::LeanForward:
            return either(KeyCode::DownArrow, KeyCode::S);
    }
    return false;
}

bool PadHolds(RaceControl control) {
    float stick = Gamepad::GetAxis(GamepadAxis::LeftX);
    switch (control) {
        case RaceControl::Gas:
            return Gamepad::GetAxis(GamepadAxis::RightTrigger) > kPadTriggerHeld ||
                   Gamepad::GetButton(GamepadButton::A);
        case RaceControl::Brake:
            return Gamepad::GetAxis(GamepadAxis::LeftTrigger) > kPadTriggerHeld ||
                   Gamepad::GetButton(GamepadButton::B);
        case RaceControl::LeanBack:
            // The comparison is strict: a stick at exactly -0.5 is not held, at -0.6 it is.
            return stick < -kPadStickHeld || Gamepad::GetButton(GamepadButton::LeftShoulder) ||
                   Gamepad::GetButton(GamepadButton::DPadLeft);
        case RaceControl::LeanForward:
            return stick > kPadStickHeld || Gamepad::GetButton(GamepadButton::RightShoulder) ||
                   Gamepad::GetButton(GamepadButton::DPadRight);
    }
    return false;
}

namespace {
// The frame whose pause press was taken.
struct PauseKeyTaken {
    long frame = -1;
};
}  // namespace

bool TakePauseKey() {
    if (!Input::GetKeyDown(KeyCode::Escape) && !Gamepad::GetButtonDown(GamepadButton::Start))
        return false;
    // A reference, so the write below changes the shared value and not a copy.
    long& taken = engine::Runtime::Current().Service<PauseKeyTaken>().frame;
    // After a press taken in frame 120, a second call in that frame returns false; a new press in
    // frame 121 is taken.
    if (taken == engine::Time::frameCount()) return false;
    taken = engine::Time::frameCount();
    return true;
}

}  // namespace flipline
