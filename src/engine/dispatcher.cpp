/*
 * Work is collected under a mutex and run outside it, so an action may itself enqueue more without
 * deadlocking. The static Enqueue calls push to the queue of the current Runtime.
 */
#include "engine/dispatcher.h"

#include <memory>

#include "engine/log.h"
#include "engine/runtime.h"

namespace engine {

void DispatchQueue::Push(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
}

void DispatchQueue::Drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // The swap empties the shared queue in constant time, so a thread calling Push never waits
        // for actions to run.
        batch.swap(queue_);
    }
    for (auto& action : batch) {
        // A std::exception from one action is logged and the rest of the batch still runs.
        try {
            action();
        } catch (const std::exception& e) {
            Debug::LogException(std::string("[MainThreadDispatcher] ") + e.what());
        }
    }
}

size_t DispatchQueue::size() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    Runtime::Current().dispatcher().Push(std::move(action));
}

void MainThreadDispatcher::Enqueue(Routine routine) {
    // std::function needs a copyable callable: share the routine until it starts.
    auto holder = std::make_shared<Routine>(std::move(routine));
    Runtime::Current().dispatcher().Push([holder] { StartGlobalRoutine(std::move(*holder)); });
}

}  // namespace engine
