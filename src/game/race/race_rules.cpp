/*
 * Pure calculations for flips, stars and crash distance, with no access to the scene. FlipCounter
 * is the one part with state: it adds up signed turns between airborne steps, and the caller must
 * clear it on the ground so that turns from separate jumps do not add up.
 */
#include "game/race/race_rules.h"

#include <algorithm>
#include <cmath>

#include "game/data/level_catalogue.h"

namespace flipline {

float SignedTurnDegrees(engine::Vector2 from, engine::Vector2 to) {
    double lengths = std::sqrt(double(from.sqrMagnitude()) * double(to.sqrMagnitude()));
    if (lengths < 1e-15) return 0.0f;
    // Rounding can push the ratio just past 1, where acos would give NaN.
    double cosine = std::clamp(double(engine::Vector2::Dot(from, to)) / lengths, -1.0, 1.0);
    float unsignedDegrees = static_cast<float>(std::acos(cosine) * 180.0 / 3.14159265358979323846);
    float cross = from.x * to.y - from.y * to.x;
    return cross < 0.0f ? -unsignedDegrees : unsignedDegrees;
}

// At 180 degrees a flip counts and `spinning` blocks another, even if the bike rocks back and
// forth across that mark. At 360 the block lifts, so the second flip comes at 540 in total.
int FlipCounter::InAir(engine::Vector2 right) {
    angle += SignedTurnDegrees(previousRight, right);
    previousRight = right;
    // Summed step angles (each an arc cosine near 1) drift by thousandths of a degree; a turn
    // that reaches half a turn should count however the rounding fell.
    constexpr float slack = kTurnSlackDegrees;
    int flips = 0;
    if (angle >= 180.0f - slack) {
        if (!spinning) {
            ++flips;
            spinning = true;
            spinStep = 1;
        }
        if (spinStep == 1 && angle >= 270.0f - slack) spinStep = 2;
        if (angle >= 360.0f - slack) {
            // Subtracting keeps the excess: 365 leaves 5 towards the next turn.
            angle -= 360.0f;
            spinning = false;
            spinStep = 0;
        }
    } else if (angle <= -180.0f + slack) {
        if (!spinning) {
            ++flips;
            spinning = true;
            spinStep = 1;
        }
        if (spinStep == 1 && angle <= -270.0f + slack) spinStep = 2;
        if (angle <= -360.0f + slack) {
            angle += 360.0f;
            spinning = false;
            spinStep = 0;
        }
    }
    return flips;
}

// `previousRight` is kept, so the next airborne step measures from the last heading seen in the
// air.
void FlipCounter::Clear() {
    angle = 0.0f;
    spinning = false;
    spinStep = 0;
}

// Checked from best to worst, so `star3` must be the shortest time.
int RateFinish(float time, const LevelStarConfig& stars, int32_t levelIndex) {
    if (levelIndex == 1) return 3;
    if (time < stars.star3) return 3;
    if (time < stars.star2) return 2;
    if (time < stars.star1) return 1;
    return 0;
}

// 127.9 gives 12, and -5 gives 0.
int FailLocation(float bikeX) {
    return static_cast<int>(bikeX / 10.0f);
}

}  // namespace flipline
