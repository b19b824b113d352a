/*
 * Picks the recorded step to show by looking up the player's clock count in countedAt_, the
 * recorded steps in which the clock ran. Once finished is passed in, it latches and the clock no
 * longer matters.
 */
#include "game/race/ghost_timeline.h"

#include <algorithm>

namespace flipline {

GhostTimeline::GhostTimeline(std::vector<uint8_t> clockRan)
    : steps_(static_cast<long>(clockRan.size())) {
    for (long i = 0; i < steps_; ++i)
        if (clockRan[size_t(i)]) countedAt_.push_back(i);
    shown_ = steps_ > 0 ? 0 : -1;
}

void GhostTimeline::Advance(bool clockRan, bool finished) {
    if (steps_ == 0) return;
    ++playerSteps_;
    if (clockRan) ++playerClock_;
    long last = steps_ - 1;
    if (finished || finished_) {
        finished_ = true;
        shown_ = std::min(shown_ + 1, last);
        return;
    }
    long counted = static_cast<long>(countedAt_.size());
    if (playerClock_ == 0) {
        long firstInput = counted > 0 ? countedAt_.front() : steps_;
        shown_ = std::clamp(std::min(playerSteps_ - 1, firstInput - 1), 0L, last);
    } else if (playerClock_ <= counted) {
        // For flags 0, 0, 1, 1, 0, 1 countedAt_ is 2, 3, 5, so a player clock of 3 shows step 5.
        shown_ = countedAt_[size_t(playerClock_ - 1)];
    } else {
        long clockEnd = counted > 0 ? countedAt_.back() : 0;
        shown_ = std::min(clockEnd + (playerClock_ - counted), last);
    }
}

}  // namespace flipline
