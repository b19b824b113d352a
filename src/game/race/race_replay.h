#pragma once
// A recorded run: the level, bike and rider it was ridden with, the controls that acted in
// each physics step, and how it ended. Played back through ReplayInput it rides the same run
// again, bit for bit, on the same build.
//
// Text format (docs/levels.md):
//   flipline-replay 1
//   level 3
//   bike 1
//   rider 1
//   upgrades 3 3 0  the bike's upgrade levels (top speed, acceleration, brake); no line: none
//   result finished time 24.5166683 stars 3 flips 1 x 612.437 y 4.28125
//   steps 1506
//   - 61          one line per run of equal controls: the held ones (G gas, B brake,
//   G 420         L rotate counter-clockwise, R rotate clockwise; "-" none) and how many
//   GL 35         steps they lasted
//   end
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "bike/bike_input.h"
#include "game/race/race_result.h"
#include "game/race/race_rules.h"

namespace flipline {

class LevelController;
struct BikeData;
struct RaceSelection;

struct ReplayError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Replay {
    int level = 1;
    int bike = 1;
    int rider = 1;
    // Upgrade levels of the bike's lines 0, 1, 2, which change its tuning.
    std::array<int, 3> upgrades{};
    std::vector<bike::BikeControls> steps;
    // What the recorded run came to; empty "outcome" when unknown.
    RaceResult result;
    bool hasResult = false;
};

// The physics steps in `seconds` of race time (one step is 1/60 s).
long ReplayStepsFor(float seconds);
// The longest run a replay may hold: the race's time limit.
inline const long kMaxReplaySteps = ReplayStepsFor(kRaceTimeLimitSeconds);

std::string ControlsText(const bike::BikeControls& c);
std::string WriteReplay(const Replay& replay);
// `file` names the text in messages; throws ReplayError. A run of more than `maxSteps` steps
// is refused before anything is allocated for it.
Replay ReadReplay(const std::string& text, const std::string& file = "replay",
                  long maxSteps = kMaxReplaySteps);
Replay LoadReplayFile(const std::string& path, long maxSteps = kMaxReplaySteps);
// Sets the bike's upgrade levels to the replay's (lines the bike lacks are left out).
void ApplyUpgrades(const std::array<int, 3>& levels, BikeData& bike);
// The levels that count (each up to its line's maxLevel).
std::array<int, 3> UpgradeLevels(const BikeData& bike);
void SaveReplayFile(const std::string& path, const Replay& replay);
// A run of a race ridden with `selection` (its level, bike, rider and upgrades) and these
// controls; no result yet.
Replay ReplayOf(const RaceSelection& selection, std::vector<bike::BikeControls> steps);

// Feeds a replay's controls to the bike: each time they are read, those of the physics step
// that comes next; nothing once the replay has run out.
class ReplayInput : public bike::ITouchInputSource {
  public:
    ReplayInput(const std::vector<bike::BikeControls>& steps, const LevelController& race)
        : steps_(steps), race_(race) {}
    bool GasPressed() const override { return Now().gas; }
    bool BrakePressed() const override { return Now().brake; }
    bool RotateCounterClockwisePressed() const override { return Now().rotateCounterClockwise; }
    bool RotateClockwisePressed() const override { return Now().rotateClockwise; }

  private:
    bike::BikeControls Now() const;
    const std::vector<bike::BikeControls>& steps_;
    const LevelController& race_;
};

}  // namespace flipline
