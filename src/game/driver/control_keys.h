#pragma once
// Names a script may use for keys: the race controls (gas, brake, ...) and plain key names.
#include <optional>
#include <string>
#include <vector>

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

}  // namespace flipline::driver
