#pragma once
// Names a script may use for keys: the race controls (gas, brake, ...) and plain key names.
#include <optional>
#include <string>
#include <vector>

#include "engine/input/gamepad.h"
#include "engine/input/input.h"

namespace flipline::driver {

struct ControlKey {
    const char* control;
    engine::KeyCode key;
};

// The race's keyboard controls; the single place that maps them.
const std::vector<ControlKey>& ControlKeys();

// A control name ("gas") or a key name ("space", "a", "f5", "left"), any case.
std::optional<engine::KeyCode> KeyByName(const std::string& name);

// Gamepad buttons ("a", "start", "leftshoulder", "dpadleft") and axes ("leftx", "righttrigger"),
// any case; the lists name them all, for messages.
std::optional<engine::GamepadButton> PadButtonByName(const std::string& name);
std::optional<engine::GamepadAxis> PadAxisByName(const std::string& name);
std::string PadButtonNames();
std::string PadAxisNames();

}  // namespace flipline::driver
