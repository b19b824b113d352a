/*
 * Turns seconds into a rounded count of fixed steps and waits that many, so 0.5 s at a 0.02 s step
 * takes 25 steps.
 */
#include "game/race/race_waits.h"

#include <cmath>

#include "engine/time.h"

namespace flipline {

int FixedStepsIn(float seconds) {
    if (seconds <= 0.0f) return 0;
    int n = static_cast<int>(std::lround(seconds / engine::Time::fixedDeltaTime()));
    return n < 1 ? 1 : n;
}

engine::Routine WaitFixedSeconds(float seconds) {
    int steps = FixedStepsIn(seconds);
    for (int i = 0; i < steps; ++i)
        co_await engine::WaitForFixedUpdate();
}

}  // namespace flipline
