#pragma once
// Internal: a worker thread whose jobs fall due on the run's own clock (the engine's unscaled
// time) instead of the wall clock. At the start of the frame in which jobs fall due the main
// thread hands them to the worker and waits until they have run, so an SDK's answers still come
// from another thread, while their latency is counted as the game counts time: a run on the
// fixed clock gets every answer in the same frame each time.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/runtime.h"

namespace services::detail {

class DelayedWorker;

class RunClockWorker : public engine::FrameSystem {
  public:
    // Joins the current Runtime's frame systems; make it on the main thread.
    explicit RunClockWorker(std::string name);
    // Answers every job still waiting at once, so nothing is left unanswered.
    ~RunClockWorker() override;
    RunClockWorker(const RunClockWorker&) = delete;
    RunClockWorker& operator=(const RunClockWorker&) = delete;

    // Any thread. Runs `job` on the worker `delaySeconds` of run time after the current frame
    // began; a job posted while jobs run falls due in a later frame at the earliest.
    void Post(double delaySeconds, std::function<void()> job);

    // Run time of the frame that began last.
    double now() const;

    int order() const override { return -1000; }
    void BeginFrame() override;

  private:
    struct Job {
        double due;
        uint64_t order;
        std::function<void()> run;
    };
    void RunOnWorker(std::vector<Job> due);

    engine::Runtime* runtime_;
    mutable std::mutex mutex_;
    std::vector<Job> waiting_;
    uint64_t nextOrder_ = 0;
    double now_ = 0.0;
    std::unique_ptr<DelayedWorker> worker_;
};

}  // namespace services::detail
