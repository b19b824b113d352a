/*
 * Subscribes to the race's step event and keeps two lists that grow together: the controls of each
 * step and the track of the bodies after it. The first step accepted takes over the race's
 * selection, and Recording() gives an empty replay until there is one.
 */
#include "game/race/run_recorder.h"

#include "bike/bike_physics.h"
#include "game/race/level_controller.h"
#include "game/race/race_result.h"

namespace flipline {

RunRecorder::RunRecorder(LevelController& race) : race_(&race) {
    listener_ = race.onStepped.Add([this](const RaceStep& s) { OnStepped(s); });
}

RunRecorder::~RunRecorder() {
    if (LevelController* race = race_.get()) race->onStepped.Remove(listener_);
}

void RunRecorder::OnStepped(const RaceStep& step) {
    LevelController* race = race_.get();
    bike::BikePhysics* bike = race ? race->bikeController.get() : nullptr;
    if (!bike || full_) return;
    // The step's index must equal the number of controls kept: after steps 0 to 4 only 5 is
    // accepted, and a 6 ends the recording for good.
    if (track_.steps() >= kMaxGhostSteps || step.index != long(controls_.size())) {
        // Too long to keep, or a step went by unseen: what is recorded would not ride the run.
        full_ = true;
        return;
    }
    if (controls_.empty() && race->selection) {
        selection_ = race->selection;
        track_.level = race->selection->levelIndex;
        track_.bike = race->selection->bike.index;
        track_.rider = race->selection->rider.index;
    }
    controls_.push_back(step.controls);
    track_.Add(*bike, step.clockRan);
    if (race->outcome != LevelController::Outcome::None) result_ = ResultOf(*race);
}

Replay RunRecorder::Recording() const {
    if (!selection_) return {};
    Replay r = ReplayOf(*selection_, controls_);
    if (result_) {
        r.result = *result_;
        r.hasResult = true;
    }
    return r;
}

}  // namespace flipline
