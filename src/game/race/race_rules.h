#pragma once
// The race's rules as plain values: flips counted from the bike's heading in the air, the star
// rating of a finish, the crash's fail location and the long-jump landing.
#include <cstdint>

#include "engine/math/vector2.h"

namespace flipline {

struct LevelStarConfig;

// Race time after which a run counts as a timeout (the race command's default), and so the
// longest run a replay may hold.
inline constexpr float kRaceTimeLimitSeconds = 240.0f;

// Signed angle in degrees from `from` to `to`: the unsigned angle from their dot product
// (0 when either is too short to tell), counter-clockwise positive, a zero cross counts as
// positive.
float SignedTurnDegrees(engine::Vector2 from, engine::Vector2 to);

// Flips in one jump: a flip counts at half a turn either way; the next one only after the
// turn has gone round to a full 360 degrees.
struct FlipCounter {
    // Thresholds (half, three quarters, a full turn) are met this close.
    static constexpr float kTurnSlackDegrees = 0.1f;

    // The heading at the last step in the air; zero before the first jump, which then measures
    // nothing for its first step.
    engine::Vector2 previousRight;
    float angle = 0.0f;
    bool spinning = false;
    // 0 below half a turn, 1 at half a turn, 2 at three quarters.
    int spinStep = 1;

    // One step in the air with the body's right direction; returns 1 when a flip is counted.
    int InAir(engine::Vector2 right);
    // On the ground (and at every spawn): the jump's turn is forgotten.
    void Clear();
};

// 0..3 stars for a finish in `time` seconds. The first level always earns three; otherwise
// each threshold is strict (a time equal to it falls to the lower rating).
int RateFinish(float time, const LevelStarConfig& stars, int32_t levelIndex);

// Where a crash happened, in tens of metres, truncated towards zero.
int FailLocation(float bikeX);

// A landing after more than this much time in the air plays the landing sound.
inline constexpr float kLongJumpSeconds = 1.0f;
inline bool IsLongJump(float airSeconds) {
    return airSeconds > kLongJumpSeconds;
}

}  // namespace flipline
