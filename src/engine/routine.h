#pragma once
// Step-wise routines as C++20 coroutines, started on a Behaviour (or on no owner).
//
//   Routine Blink() {
//       co_await WaitForSeconds(0.5f);   // game time: frozen while Time::timeScale() is 0
//       co_await NextFrame();
//       co_await WaitUntil([this] { return ready; });
//       co_await Other();                 // runs a nested routine to its end
//   }
//
// A routine resumes after the frame's updates (the end-of-frame wait after drawing). It stops
// when its owner is destroyed or its object deactivated; its frame (and locals) are destroyed.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

class Behaviour;
struct RoutineState;

class Routine {
  public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<promise_type> parent;  // the routine awaiting this one
        std::exception_ptr error;

        // A routine that ends stays suspended at its end; the scheduler hands control back
        // to its parent (never from inside this frame, so the frame can be destroyed).
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type>) const noexcept {}
            void await_resume() const noexcept {}
        };

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

    // Awaiting a routine runs it nested: the caller resumes when it ends.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        void await_suspend(Handle parent);
        void await_resume();
    };
    Awaiter operator co_await() && { return Awaiter{release()}; }

  private:
    Handle h_;
};

// Handle of a started routine; empty when the start was refused.
class Coroutine {
  public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool done() const;
    bool running() const { return state_ && !done(); }
    explicit operator bool() const { return static_cast<bool>(state_); }
    const std::shared_ptr<RoutineState>& state() const { return state_; }
    bool operator==(const Coroutine& o) const { return state_ == o.state_; }

    struct Awaiter {
        std::shared_ptr<RoutineState> other;
        bool await_ready() const noexcept;
        void await_suspend(Routine::Handle h);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const& { return Awaiter{state_}; }
    // A handle awaited as a temporary is moved from (see WaitUntil).
    Awaiter operator co_await() && { return Awaiter{std::move(state_)}; }

  private:
    std::shared_ptr<RoutineState> state_;
};

enum class WaitKind {
    None,
    NextFrame,
    EndOfFrame,
    FixedUpdate,
    GameSeconds,
    RealSeconds,
    Until,
    Routine
};

// The wait a suspended routine is in; filled by the awaiters below.
struct WaitSpec {
    WaitKind kind = WaitKind::None;
    double until = 0.0;
    std::function<bool()> ready;
    std::shared_ptr<RoutineState> other;

    WaitSpec() = default;
    explicit WaitSpec(WaitKind k, double u = 0.0, std::function<bool()> r = {},
                      std::shared_ptr<RoutineState> o = {})
        : kind(k), until(u), ready(std::move(r)), other(std::move(o)) {}
};

namespace detail {
void SetWait(Routine::Handle h, WaitSpec spec);
double GameTimeNow();
double RealTimeNow();
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, WaitSpec(WaitKind::NextFrame));
    }
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, WaitSpec(WaitKind::EndOfFrame));
    }
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, WaitSpec(WaitKind::FixedUpdate));
    }
    void await_resume() const noexcept {}
};

// A reusable description of a wait; every co_await starts its own countdown.
class WaitForSeconds {
  public:
    explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
    float seconds() const { return seconds_; }
    struct Awaiter {
        float seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Routine::Handle h) const {
            detail::SetWait(h, WaitSpec(WaitKind::GameSeconds, detail::GameTimeNow() + seconds));
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return {seconds_}; }

  private:
    float seconds_;
};

class WaitForSecondsRealtime {
  public:
    explicit WaitForSecondsRealtime(float seconds) : seconds_(seconds) {}
    float seconds() const { return seconds_; }
    struct Awaiter {
        float seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Routine::Handle h) const {
            detail::SetWait(h, WaitSpec(WaitKind::RealSeconds, detail::RealTimeNow() + seconds));
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return {seconds_}; }

  private:
    float seconds_;
};

// Checked at once, then once per frame after the updates.
//
// g++ 12 destroys a lambda that is written inside a co_await expression twice. That is
// harmless for lambdas that capture only `this`, pointers, plain values or references, and
// fatal for by-value captures of owning types (shared_ptr, string, function): name such a
// lambda first and pass the name (it is copied). The constructors refuse the unsafe form.
template <class F>
class WaitUntil {
  public:
    template <class G>
    explicit WaitUntil(G&& pred) : pred_(std::forward<G>(pred)) {
        static_assert(std::is_lvalue_reference_v<G> ||
                          std::is_trivially_destructible_v<std::remove_cvref_t<G>>,
                      "name a predicate that captures owning values before co_await-ing it");
    }
    bool await_ready() { return static_cast<bool>(pred_()); }
    void await_suspend(Routine::Handle h) {
        detail::SetWait(h, WaitSpec(WaitKind::Until, 0.0, std::function<bool()>(pred_)));
    }
    void await_resume() const noexcept {}

  private:
    F pred_;
};
template <class G>
WaitUntil(G&&) -> WaitUntil<std::remove_cvref_t<G>>;

template <class F>
class WaitWhile {
  public:
    template <class G>
    explicit WaitWhile(G&& pred) : pred_(std::forward<G>(pred)) {
        static_assert(std::is_lvalue_reference_v<G> ||
                          std::is_trivially_destructible_v<std::remove_cvref_t<G>>,
                      "name a predicate that captures owning values before co_await-ing it");
    }
    bool await_ready() { return !static_cast<bool>(pred_()); }
    void await_suspend(Routine::Handle h) {
        F p = pred_;
        detail::SetWait(h, WaitSpec(WaitKind::Until, 0.0, [p]() mutable { return !p(); }));
    }
    void await_resume() const noexcept {}

  private:
    F pred_;
};
template <class G>
WaitWhile(G&&) -> WaitWhile<std::remove_cvref_t<G>>;

// Starts a routine with no owner; it stops only when it ends or is stopped.
Coroutine StartGlobalRoutine(Routine r);
void StopRoutine(const Coroutine& c);

}  // namespace engine
