#pragma once
// Which step of a recorded run a ghost shows while the player rides: the ghost keeps to the
// player's race clock, so where it is tells how far the best run had come at the same race
// time.
//
// - Before the player's first input (the clock has not started) the ghost waits with the
//   player at the start, step for step, up to its own first input.
// - From then on the ghost shows the step where its own clock stood at the player's clock: the
//   steps of its run that the clock skipped (its settling after a crash, its waits after a
//   revive) go by at once, and while the player's clock stands still (their crash settling,
//   the lose screen, a revive) the ghost holds.
// - Once the ghost's clock has run out (it finished, or its run ended) it plays the rest of
//   its run, its settling, one step per step of the player's clock, and then stays.
// - Once the player has finished, the ghost rides on one step per physics step.
//
// A player who rides the ghost's own run sees it exactly under their bike at every step.
#include <cstdint>
#include <vector>

namespace flipline {

class GhostTimeline {
  public:
    // `clockRan`: per recorded step, whether the race clock ran in it.
    explicit GhostTimeline(std::vector<uint8_t> clockRan);

    // After each of the player's physics steps: whether the player's clock ran in it, and
    // whether the player's run has finished.
    void Advance(bool clockRan, bool finished);
    // The recorded step to show (0 before the player's first step); -1 for an empty run.
    long shown() const { return shown_; }

  private:
    long steps_ = 0;
    // The index of the recorded step where the clock had run k + 1 steps.
    std::vector<long> countedAt_;
    long playerSteps_ = 0;
    long playerClock_ = 0;
    bool finished_ = false;
    long shown_ = 0;
};

}  // namespace flipline
