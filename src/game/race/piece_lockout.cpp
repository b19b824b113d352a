/*
 * Runs the unlock as a coroutine on the owner, one timer at a time.
 */
#include "game/race/piece_lockout.h"

#include "engine/component.h"
#include "game/race/race_waits.h"

namespace flipline {

void PieceLockout::UnlockAfter(engine::Behaviour& owner, float seconds) {
    // Stopped first, so that an older, shorter wait cannot open the lock early.
    owner.StopCoroutine(timer_);
    timer_ = owner.StartCoroutine(OpenLater(seconds));
}

void PieceLockout::StopTimer(engine::Behaviour& owner) {
    owner.StopCoroutine(timer_);
    timer_ = {};
}

engine::Routine PieceLockout::OpenLater(float seconds) {
    co_await WaitFixedSeconds(seconds);
    locked_ = false;
}

}  // namespace flipline
