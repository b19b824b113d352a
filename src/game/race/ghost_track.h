#pragma once
// Where every body of a bike and its rider stood after each physics step of a run, and whether
// the race clock ran in that step: what a ghost rides. Recorded from the run itself, so a ghost
// is exactly where the run was, whatever the build or the world it is shown in.
//
// File format (beside the run's replay): the line "flipline-ghost 1", then little-endian
// binary: level, bike, rider, bodies, steps (u32 each), the FNV-1a hash of the replay text it
// belongs to (u64), one byte per step (1: the clock ran), steps x bodies x (x, y, angle) as
// f32, and the FNV-1a hash of everything before it (u64).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/race/race_rules.h"

namespace bike {
class BikePhysics;
}

namespace flipline {

struct GhostTrackError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A body's place: metres and degrees, as its Rigidbody2D reports them.
struct BodyPose {
    float x = 0.0f, y = 0.0f, angle = 0.0f;
    bool operator==(const BodyPose&) const = default;
};

// Chassis, rear wheel, front wheel, then the rider's head, torso, upper and lower arm, upper
// and lower leg.
inline constexpr int kGhostBodies = 9;
// The longest run a replay may hold (the race's time limit in steps): longer runs are not kept.
inline constexpr size_t kMaxGhostSteps = size_t(kRaceTimeLimitSeconds * 60.0f);

struct GhostTrack {
    int level = 0;
    int bike = 1;
    int rider = 1;
    std::vector<uint8_t> clockRan;  // per step
    std::vector<BodyPose> poses;    // per step, kGhostBodies each

    size_t steps() const { return clockRan.size(); }
    const BodyPose* At(size_t step) const { return &poses[step * kGhostBodies]; }
    // Appends the bike's bodies as they stand now.
    void Add(const bike::BikePhysics& bike, bool clockRan);
};

// The bodies of a bike in the track's order (zero for a body it lacks).
std::vector<BodyPose> PosesOf(const bike::BikePhysics& bike);

uint64_t HashText(const std::string& text);
std::string WriteGhostTrack(const GhostTrack& track, uint64_t replayHash);
// Throws GhostTrackError for anything but a whole, unchanged track; `replayHash` is set to the
// replay it belongs to.
GhostTrack ReadGhostTrack(const std::string& bytes, uint64_t& replayHash,
                          const std::string& file = "ghost");

}  // namespace flipline
