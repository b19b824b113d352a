#pragma once
// Internal: keeps the started routines and resumes each at the right point of the frame.
#include <memory>
#include <vector>

#include "engine/routine.h"

namespace engine {

struct RoutineState {
    Behaviour* owner = nullptr;
    Routine::Handle root;
    Routine::Handle current;        // innermost frame, the one that is waiting
    Routine::Handle finishedChild;  // a nested routine that ended, freed once its parent ran on
    WaitSpec wait;
    long waitFrame = 0;  // frame in which the wait began
    bool done = false;
    bool running = false;
    bool stopRequested = false;
};

class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    static RoutineScheduler& Get();

    Coroutine Start(Routine r, Behaviour* owner);
    void Stop(const Coroutine& c);
    void StopAllOf(const Behaviour* owner);
    void StopAll();

    void ResumeFrameWaits();
    void ResumeEndOfFrame();
    void ResumeFixedUpdate();
    size_t activeCount() const;

  private:
    void Resume(const std::shared_ptr<RoutineState>& s);
    void Finish(RoutineState& s);
    void DestroyFrames(RoutineState& s);
    bool Ready(const RoutineState& s, long frame, double gameNow, double realNow) const;
    void Compact();

    std::vector<std::shared_ptr<RoutineState>> routines_;
    int depth_ = 0;
};

}  // namespace engine
