#pragma once
// Lets any thread hand work to the main thread; it runs at the start of the next frame.
#include <deque>
#include <functional>
#include <mutex>

#include "engine/routine.h"

namespace engine {

class MainThreadDispatcher {
  public:
    static void Enqueue(std::function<void()> action);
    // The routine is started (with no owner) on the main thread.
    static void Enqueue(Routine routine);
};

class DispatchQueue {
  public:
    void Push(std::function<void()> action);
    // Runs what was queued before the call; work queued meanwhile waits for the next drain.
    void Drain();
    size_t size() const;

  private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

}  // namespace engine
