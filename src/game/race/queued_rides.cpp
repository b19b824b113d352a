/*
 * Hands queued runs to races, oldest first, and holds the current run together with the input that
 * replays it. A take replaces both, then compares the run's level and bike with the race's
 * selection.
 */
#include "game/race/queued_rides.h"

#include <string>

#include "engine/log.h"
#include "engine/runtime.h"
#include "game/race/level_controller.h"

namespace flipline {

QueuedRides& QueuedRides::Get() {
    return engine::Runtime::Current().Service<QueuedRides>();
}

void QueuedRides::Push(Replay replay) {
    waiting_.push_back(std::move(replay));
}

const bike::ITouchInputSource* QueuedRides::TakeFor(const LevelController& race) {
    if (waiting_.empty()) return nullptr;
    // The run moves out of the queue before the input is built on its steps, because pop_front
    // destroys the queue's entry.
    riding_ = std::make_unique<Replay>(std::move(waiting_.front()));
    waiting_.pop_front();
    input_ = std::make_unique<ReplayInput>(riding_->steps, race);
    // Without a selection, level and bike both count as 0 in these comparisons.
    int level = race.selection ? race.selection->levelIndex : 0;
    // Ridden anyway: a run of another level is a valid, if odd, thing to watch.
    if (level != riding_->level)
        engine::Debug::LogWarning("[Race] level " + std::to_string(level) +
                                  " is ridden by a run recorded on level " +
                                  std::to_string(riding_->level));
    int bike = race.selection ? race.selection->bike.index : 0;
    if (bike != riding_->bike)
        engine::Debug::LogWarning("[Race] bike " + std::to_string(bike) +
                                  " is ridden by a run recorded on bike " +
                                  std::to_string(riding_->bike));
    return input_.get();
}

}  // namespace flipline
