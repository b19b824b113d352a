#pragma once
// The answer of an asynchronous service call. A task completes once, usually on a service
// worker thread. Continuations run on the thread that completes it, or, through
// ContinueOnMainThread, on the main thread at the start of the next frame:
//
//   services::RemoteConfigService::Get().FetchAsync().ContinueOnMainThread(
//       [](const services::FetchResult& r) { if (r.succeeded) ...; });
//
// A routine can also poll: auto done = [t] { return t.IsCompleted(); };
// co_await engine::WaitUntil(done);
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/dispatcher.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace services {

namespace detail {

template <class T>
struct TaskTraits {
    using Stored = T;
    using Continuation = std::function<void(const T&)>;
    static void Call(const Continuation& c, const Stored& v) { c(v); }
    static Continuation Ignoring(std::function<void()> f) {
        return [f = std::move(f)](const T&) { f(); };
    }
};

template <>
struct TaskTraits<void> {
    using Stored = std::monostate;
    using Continuation = std::function<void()>;
    static void Call(const Continuation& c, const Stored&) { c(); }
    static Continuation Ignoring(std::function<void()> f) { return f; }
};

template <class T>
struct TaskState {
    using Traits = TaskTraits<T>;
    std::mutex mutex;
    std::condition_variable completed;
    std::optional<typename Traits::Stored> value;
    std::vector<typename Traits::Continuation> continuations;
    bool settled = false;  // the continuations waiting at completion have run

    // A throwing continuation must not take the worker thread down with it.
    void Run(const typename Traits::Continuation& c) {
        try {
            Traits::Call(c, *value);
        } catch (const std::exception& e) {
            engine::Debug::LogException(std::string("[Services] task continuation: ") + e.what());
        }
    }
};

}  // namespace detail

template <class T>
class Promise;

template <class T>
class Task {
    using Traits = detail::TaskTraits<T>;
    using State = detail::TaskState<T>;

  public:
    using Continuation = typename Traits::Continuation;
    using Result_t = std::conditional_t<std::is_void_v<T>, void,
                                        std::add_lvalue_reference_t<std::add_const_t<T>>>;

    Task() = default;  // an empty handle; valid() is false

    bool valid() const { return state_ != nullptr; }

    bool IsCompleted() const {
        std::lock_guard lock(Checked().mutex);
        return state_->value.has_value();
    }

    // Blocks the calling thread until the task is complete and the continuations attached
    // before that have run: for tests and tools, never for the frame.
    bool Wait(std::chrono::milliseconds timeout = std::chrono::seconds(10)) const {
        std::unique_lock lock(Checked().mutex);
        return state_->completed.wait_for(lock, timeout, [this] { return state_->settled; });
    }

    // The answer; throws std::logic_error while the task is still running.
    Result_t Result() const {
        {
            std::lock_guard lock(Checked().mutex);
            if (!state_->value) throw std::logic_error("task result read before it completed");
        }
        // Written once before completion and never again, so no lock is needed to read it.
        if constexpr (!std::is_void_v<T>) return *state_->value;
    }

    // Runs `then` on the thread that completes the task, or at once here if it already has.
    void ContinueWith(Continuation then) const {
        std::unique_lock lock(Checked().mutex);
        if (!state_->value) {
            state_->continuations.push_back(std::move(then));
            return;
        }
        lock.unlock();
        state_->Run(then);
    }

    // Runs `then` on the main thread at the start of the frame after completion. Call it where
    // a Runtime is running.
    void ContinueOnMainThread(Continuation then) const {
        engine::DispatchQueue* queue = &engine::Runtime::Current().dispatcher();
        std::shared_ptr<State> state = state_;
        ContinueWith(Traits::Ignoring([queue, state, then = std::move(then)] {
            queue->Push([state, then] { state->Run(then); });
        }));
    }

  private:
    friend class Promise<T>;
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    State& Checked() const {
        if (!state_) throw std::logic_error("empty task");
        return *state_;
    }

    std::shared_ptr<State> state_;
};

// The completing side of a task; kept by the service that owes the answer.
template <class T>
class Promise {
    using Traits = detail::TaskTraits<T>;

  public:
    Promise() : state_(std::make_shared<detail::TaskState<T>>()) {}

    Task<T> task() const { return Task<T>(state_); }

    // The first completion wins; later ones are ignored. Continuations run here, unlocked;
    // one attached while they run runs at once on its own thread.
    void Complete(typename Traits::Stored value = {}) const {
        std::vector<typename Traits::Continuation> waiting;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->value) return;
            state_->value = std::move(value);
            waiting.swap(state_->continuations);
        }
        for (const auto& c : waiting)
            state_->Run(c);
        {
            std::lock_guard lock(state_->mutex);
            state_->settled = true;
        }
        state_->completed.notify_all();
    }

  private:
    std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace services
