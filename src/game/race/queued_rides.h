#pragma once
// Recorded runs waiting to ride the next races instead of the player's controls: the game
// driver queues one so that a script can win a level exactly as its replay does. Each race
// takes the oldest one when it first places its bike, and keeps it through revives; the bike
// then has the upgrade levels the run was recorded with.
#include <deque>
#include <memory>

#include "game/race/race_replay.h"

namespace flipline {

class LevelController;

class QueuedRides {
  public:
    // This run's queue.
    static QueuedRides& Get();

    void Push(Replay replay);
    size_t waiting() const { return waiting_.size(); }
    // The controls for `race`, or null when nothing waits. They stay valid until the next take.
    const bike::ITouchInputSource* TakeFor(const LevelController& race);
    // The run being ridden (its bike's upgrades count), or null.
    const Replay* riding() const { return riding_.get(); }

  private:
    std::deque<Replay> waiting_;
    std::unique_ptr<Replay> riding_;
    std::unique_ptr<ReplayInput> input_;
};

}  // namespace flipline
