#pragma once
// Game controllers (SDL's standard layout: A B X Y, shoulders, triggers, two sticks, a d-pad,
// Back and Start), read like the keys: held, pressed this frame, released this frame. Every
// connected pad counts; a pad plugged in during play works from its first event, and one pulled
// out lets go of everything it held (its held buttons report released that frame).
//
//   if (Gamepad::GetButtonDown(GamepadButton::Start)) Pause();
//   bool gas = Gamepad::GetAxis(GamepadAxis::RightTrigger) > 0.35f;
//
// Pads are looked for only with a window; headless runs (tests, bots) see just the events they
// are given, through SDL or the Simulate calls below.

namespace engine {

// SDL's order, so its button numbers map straight across.
enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

// Sticks read -1..1 with right and up positive; triggers 0..1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

class Gamepad {
  public:
    // Pads that have reported since they were connected.
    static int count();
    // On any pad.
    static bool GetButton(GamepadButton button);
    static bool GetButtonDown(GamepadButton button);
    static bool GetButtonUp(GamepadButton button);
    // The reading farthest from rest over all pads.
    static float GetAxis(GamepadAxis axis);

    // Synthetic pads for tests and the game driver, applied at the next frame start in the
    // order given, like device events. `pad` tells pads apart (any number).
    static void SimulateButton(int pad, GamepadButton button, bool down);
    static void SimulateAxis(int pad, GamepadAxis axis, float value);
    static void SimulateDisconnect(int pad);
};

}  // namespace engine
