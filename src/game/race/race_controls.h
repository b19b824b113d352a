#pragma once
// The race's controls on the keyboard and the gamepad, in one place: the bike's input source
// and the on-screen buttons' lights read them, and the README's controls table says the same.
//
//   control        keys          gamepad
//   gas            Right, D      right trigger, A
//   brake          Left, A       left trigger, B
//   lean back      Up, W         left stick left, left shoulder, d-pad left
//   lean forward   Down, S       left stick right, right shoulder, d-pad right
//   pause/resume   Esc           Start
namespace flipline {

enum class RaceControl { Gas, Brake, LeanBack, LeanForward };

// How far a trigger or the stick must go before it counts as held.
inline constexpr float kPadTriggerHeld = 0.35f;
inline constexpr float kPadStickHeld = 0.5f;

bool KeysHold(RaceControl control);
bool PadHolds(RaceControl control);
// Esc or Start went down this frame and nothing took it yet: the first caller in a frame gets
// true, so the race screen and the pause screen never both act on one press.
bool TakePauseKey();

}  // namespace flipline
