#pragma once
// Records a race as it is ridden, step by step: the controls that acted (its replay) and where
// every body of the bike and rider stood after the step (its ghost track), through revives.
// It stops taking steps at kMaxGhostSteps.
//
//   RunRecorder recorder(*race);
//   ... the race runs ...
//   Replay run = recorder.Recording();   // with its result once the run is over
#include <optional>
#include <vector>

#include "bike/bike_input.h"
#include "engine/event.h"
#include "engine/object.h"
#include "game/race/ghost_track.h"
#include "game/race/race_replay.h"
#include "game/race/race_result.h"
#include "game/race/race_selection.h"

namespace flipline {

class LevelController;
struct RaceStep;

class RunRecorder {
  public:
    explicit RunRecorder(LevelController& race);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // The run so far; with its result once it has ended (crash or finish), as it stood at the
    // last step. Needs nothing of the race, so it can be taken while the race goes away.
    Replay Recording() const;
    const GhostTrack& track() const { return track_; }
    // Ran past what is kept.
    bool full() const { return full_; }

  private:
    void OnStepped(const RaceStep& step);

    engine::Ref<LevelController> race_;
    engine::Event<const RaceStep&>::Id listener_ = 0;
    std::optional<RaceSelection> selection_;
    std::optional<RaceResult> result_;
    std::vector<bike::BikeControls> controls_;
    GhostTrack track_;
    bool full_ = false;
};

}  // namespace flipline
