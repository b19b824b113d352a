#pragma once
// Answers a script condition from the probes.
#include <string>

#include "game/driver/driver_probes.h"
#include "game/driver/script.h"

namespace flipline::driver {

struct ConditionResult {
    bool passed = false;
    std::string found;  // what the game showed, for the failure message
};

// A probe that cannot answer (no such object, data not loaded) fails the condition, negated
// or not.
ConditionResult CheckCondition(const Condition& condition, const DriverProbes& probes);

}  // namespace flipline::driver
