#pragma once
// Internal: one thread that runs jobs after a delay, in due order (ties in posting order).
// This is where the simulated network latency happens and where service answers come from.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <queue>
#include <string>
#include <thread>
#include <vector>

namespace engine {
class Logger;
}

namespace services::detail {

class DelayedWorker {
  public:
    // `name` shows in debuggers and `top -H` (at most 15 characters are kept).
    explicit DelayedWorker(std::string name);
    // Runs every job still waiting at once, without its delay, so no task is left unanswered;
    // jobs those jobs post run too.
    ~DelayedWorker();
    DelayedWorker(const DelayedWorker&) = delete;
    DelayedWorker& operator=(const DelayedWorker&) = delete;

    void Post(std::chrono::milliseconds delay, std::function<void()> job);

  private:
    struct Job {
        std::chrono::steady_clock::time_point due;
        uint64_t order;
        std::function<void()> run;
    };
    struct Later {
        bool operator()(const Job& a, const Job& b) const {
            return a.due != b.due ? a.due > b.due : a.order > b.order;
        }
    };

    void Loop();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::priority_queue<Job, std::vector<Job>, Later> jobs_;
    uint64_t nextOrder_ = 0;
    bool stopping_ = false;
    std::string name_;
    // The log of the run that made it: what its jobs write belongs there.
    std::shared_ptr<engine::Logger> log_;
    std::thread thread_;
};

}  // namespace services::detail
