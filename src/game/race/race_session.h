#pragma once
// One race in the running engine, for the race command, tests and bots: opens a race scene
// with the given selection and input, records the controls of every physics step, and tells
// when the run is over (its end delay has passed) or out of time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bike/bike_input.h"
#include "game/race/race_replay.h"
#include "game/race/race_result.h"
#include "game/race/race_rules.h"
#include "game/race/race_selection.h"

namespace flipline {

class LevelController;
struct GhostTrack;

struct RaceSessionOptions {
    RaceSelection selection;
    // A level file to race instead of the selection's (the demo).
    std::string levelFile;
    // Null: the race's own input source (buttons and keyboard).
    const bike::ITouchInputSource* input = nullptr;
    // Builds the input once the controller exists (replays and bots need it).
    std::function<const bike::ITouchInputSource*(const LevelController&)> makeInput;
    bool withScreen = false;
    // Race time after which the run counts as a timeout.
    float maxRaceSeconds = kRaceTimeLimitSeconds;
    // A ghost to ride beside the bike.
    std::shared_ptr<const GhostTrack> ghost;
    // As the game's levels: keep the best runs, ride the best as a ghost (race_scene.h).
    bool keepBests = false;
};

class RaceSession {
  public:
    explicit RaceSession(RaceSessionOptions options);
    ~RaceSession();

    // Opens the race scene (call once, in a running engine).
    void Begin();
    // Over: the outcome is known and the end delay has passed, or the time is up.
    bool Done() const;
    RaceResult Result() const;
    // The run as a replay (controls of every step so far, and the result when done).
    Replay Recording() const;
    LevelController* controller() const;

    // Runs frames until Done (or `maxFrames`); `afterFrame` runs after each frame.
    RaceResult Run(long maxFrames = 1000000, const std::function<void()>& afterFrame = {});

  private:
    RaceSessionOptions options_;
    std::vector<bike::BikeControls> recorded_;
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace flipline
