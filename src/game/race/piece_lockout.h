#pragma once
// A lock that opens by itself a set time after it was armed. The time counts fixed steps, so
// a lockout lasts the same in the window and headless.
#include "engine/routine.h"

namespace engine {
class Behaviour;
}

namespace flipline {

class PieceLockout {
  public:
    bool locked() const { return locked_; }
    void Lock() { locked_ = true; }
    // Starts the timer that opens the lock `seconds` from now (a running one starts over).
    void UnlockAfter(engine::Behaviour& owner, float seconds);
    // Stops a running timer; the lock stays as it is.
    void StopTimer(engine::Behaviour& owner);
    bool timerRunning() const { return timer_.running(); }

  private:
    engine::Routine OpenLater(float seconds);

    bool locked_ = false;
    engine::Coroutine timer_;
};

}  // namespace flipline
