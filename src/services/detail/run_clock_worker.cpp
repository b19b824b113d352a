/*
 * Holds jobs until the engine's unscaled time reaches their due time, then runs them on a
 * DelayedWorker thread. Post files a job against the time of the current frame. BeginFrame takes
 * out the jobs that are due, sorts them and blocks the main thread until the worker has run them.
 * The inner worker gets every job with zero delay, so it supplies the thread and the order but not
 * the timing.
 */
#include "services/detail/run_clock_worker.h"

#include <algorithm>
#include <condition_variable>

#include "engine/time.h"
#include "services/detail/delayed_worker.h"

namespace services::detail {

RunClockWorker::RunClockWorker(std::string name)
    : runtime_(&engine::Runtime::Current()),
      now_(engine::Time::unscaledTimeAsDouble()),
      worker_(std::make_unique<DelayedWorker>(std::move(name))) {
    runtime_->AddSystem(this);
}

RunClockWorker::~RunClockWorker() {
    // Gone already when the Runtime is being torn down.
    if (engine::Runtime::TryCurrent() == runtime_) runtime_->RemoveSystem(this);
    std::vector<Job> rest;
    {
        std::lock_guard lock(mutex_);
        rest.swap(waiting_);
    }
    // Sorted here because the worker, given equal delays, runs jobs in the order they are posted.
    std::sort(rest.begin(), rest.end(), [](const Job& a, const Job& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Job& job : rest)
        worker_->Post(std::chrono::milliseconds(0), std::move(job.run));
    worker_.reset();  // runs what was handed over, then joins
}

void RunClockWorker::Post(double delaySeconds, std::function<void()> job) {
    std::lock_guard lock(mutex_);
    // Counted from the frame's start: with now_ at 10.0, a delay of 1.5 falls due at 11.5, so a
    // frame at 11.4 leaves it waiting and one at 11.6 runs it. A negative delay counts as zero.
    waiting_.push_back(Job{now_ + std::max(0.0, delaySeconds), nextOrder_++, std::move(job)});
}

double RunClockWorker::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void RunClockWorker::BeginFrame() {
    std::vector<Job> due;
    {
        std::lock_guard lock(mutex_);
        now_ = engine::Time::unscaledTimeAsDouble();
        // Jobs still waiting move to the front and due ones to the back, from `ready` on. A job
        // due exactly at now_ counts as due.
        auto ready = std::stable_partition(waiting_.begin(), waiting_.end(),
                                           [this](const Job& j) { return j.due > now_; });
        due.assign(std::make_move_iterator(ready), std::make_move_iterator(waiting_.end()));
        waiting_.erase(ready, waiting_.end());
    }
    if (due.empty()) return;
    std::sort(due.begin(), due.end(), [](const Job& a, const Job& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // mutex_ is free by now, so the jobs can call Post or now() while the main thread waits.
    RunOnWorker(std::move(due));
}

// A job must not wait for the main thread, which is blocked here until the whole batch has run.
void RunClockWorker::RunOnWorker(std::vector<Job> due) {
    // The frame goes on once the answers are in, so they reach this frame's main-thread queue.
    struct Barrier {
        std::mutex mutex;
        std::condition_variable done;
        bool passed = false;
    };
    // Shared, because the worker may still be unlocking the mutex when the waiting thread returns.
    auto barrier = std::make_shared<Barrier>();
    for (Job& job : due)
        worker_->Post(std::chrono::milliseconds(0), std::move(job.run));
    // Posted last with no delay, so it runs after every job of the batch.
    worker_->Post(std::chrono::milliseconds(0), [barrier] {
        std::lock_guard lock(barrier->mutex);
        barrier->passed = true;
        barrier->done.notify_all();
    });
    std::unique_lock lock(barrier->mutex);
    barrier->done.wait(lock, [&] { return barrier->passed; });
}

}  // namespace services::detail
