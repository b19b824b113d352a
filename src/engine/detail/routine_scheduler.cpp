/*
 * Runs coroutines that may nest, on one thread, from three passes: frame, end of frame and fixed
 * update. Start takes over a routine's frame and resumes it at once; each wait then records its
 * condition in the shared RoutineState, and a later pass resumes the innermost frame when that is
 * met. Children never resume parents directly: Resume loops over the chain and frees ended frames.
 * Stopping goes through Finish, which waits until a running routine has yielded, and finished
 * entries stay in the list until Compact may remove them.
 */
#include "engine/detail/routine_scheduler.h"

#include <exception>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/time.h"

namespace engine {

// ---- Routine ----------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& o) noexcept {
    // The old frame is destroyed before the new one is taken over, and the source is emptied so
    // that the frame has one owner.
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

// The parent suspends and the scheduler starts the child: no frame resumes another from
// inside itself, so a frame that ends can be freed safely.
void Routine::Awaiter::await_suspend(Handle parent) {
    // The child shares its parent's state. Clearing the wait matters: a changed `current` with no
    // wait is how Resume recognises a child to run right away.
    RoutineState* s = parent.promise().state;
    child.promise().state = s;
    child.promise().parent = parent;
    s->current = child;
    s->wait = {};
}

void Routine::Awaiter::await_resume() {
    if (!child) return;
    // Copied out before the handle is dropped; rethrowing here makes a child's failure appear at
    // the parent's co_await.
    std::exception_ptr err = child.promise().error;
    child = {};  // the scheduler frees the ended frame
    if (err) std::rethrow_exception(err);
}

bool Coroutine::done() const {
    return !state_ || state_->done;
}

bool Coroutine::Awaiter::await_ready() const noexcept {
    return !other || other->done;
}

// The waiting routine is not woken by the other one; Ready polls its `done` flag on later frames.
void Coroutine::Awaiter::await_suspend(Routine::Handle h) {
    detail::SetWait(h, WaitSpec(WaitKind::Routine, 0.0, {}, other));
}

namespace detail {

// Stores the frame that waits, which may be a nested one, as the place to resume. The frame number
// keeps Ready from accepting the wait within the same frame.
void SetWait(Routine::Handle h, WaitSpec spec) {
    RoutineState* s = h.promise().state;
    s->current = h;
    s->wait = std::move(spec);
    s->waitFrame = Time::frameCount();
}

double GameTimeNow() {
    return Time::timeAsDouble();
}
double RealTimeNow() {
    return Time::unscaledTimeAsDouble();
}

}  // namespace detail

// With no owner, StopAllOf for a behaviour does not touch it; it runs until it ends or is stopped
// by handle or StopAll.
Coroutine StartGlobalRoutine(Routine r) {
    return RoutineScheduler::Get().Start(std::move(r), nullptr);
}

void StopRoutine(const Coroutine& c) {
    RoutineScheduler::Get().Stop(c);
}

// Frame times add up with rounding; a wait of 0.5 s must end on the 30th 60 Hz frame.
constexpr double kTimeSlack = 1e-6;

// ---- Scheduler --------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineScheduler& RoutineScheduler::Get() {
    return Runtime::Current().routines();
}

// The state is listed before the first resume, so the routine can already be found and stopped
// from its own first part. It may have ended by the time the handle is returned.
Coroutine RoutineScheduler::Start(Routine r, Behaviour* owner) {
    if (!r.valid()) return {};
    auto s = std::make_shared<RoutineState>();
    s->owner = owner;
    s->root = r.release();
    s->root.promise().state = s.get();
    s->current = s->root;
    routines_.push_back(s);
    Resume(s);
    return Coroutine(s);
}

// The caller must pass its own shared_ptr, not the element in routines_: the routine may start
// others and make the vector reallocate.
void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& keep) {
    RoutineState& s = *keep;
    if (s.done) return;
    s.running = true;
    s.wait = {};
    ++depth_;
    for (;;) {
        Routine::Handle h = s.current;
        h.resume();
        // By now the parent has gone through await_resume and holds the child's error if there was
        // one, so the child's frame can go.
        if (s.finishedChild) {
            s.finishedChild.destroy();
            s.finishedChild = {};
        }
        if (s.stopRequested) break;
        if (h.done()) {
            Routine::Handle parent = h.promise().parent;
            if (!parent) break;   // the routine itself ended
            s.finishedChild = h;  // freed after the parent has taken its result
            s.current = parent;
            s.wait = {};
            continue;
        }
        // A nested routine was just entered: run it to its first wait now.
        if (s.current != h && s.wait.kind == WaitKind::None) continue;
        break;
    }
    --depth_;
    // Cleared before Finish, which would otherwise only note the stop request again and return.
    s.running = false;
    if (s.stopRequested || s.root.done()) Finish(s);
}

// Frames can only be destroyed while suspended; a running routine is finished after it yields.
void RoutineScheduler::Finish(RoutineState& s) {
    if (s.done) return;
    if (s.running) {
        s.stopRequested = true;
        return;
    }
    // Only the root's error is logged. A child's error travels up through the awaiting parents and
    // gets here if none of them catches it.
    if (s.root && s.root.done() && s.root.promise().error) {
        try {
            std::rethrow_exception(s.root.promise().error);
        } catch (const std::exception& e) {
            Debug::LogException(std::string("Routine failed: ") + e.what());
        } catch (...) {
            Debug::LogException("Routine failed");
        }
    }
    DestroyFrames(s);
    s.done = true;
}

void RoutineScheduler::DestroyFrames(RoutineState& s) {
    if (s.finishedChild) {
        s.finishedChild.destroy();
        s.finishedChild = {};
    }
    // Frees from the innermost frame outwards: if A awaits B and B awaits C, the order is C, B, A.
    // The parent is read first because it is stored in the frame being destroyed.
    Routine::Handle h = s.current;
    while (h) {
        Routine::Handle parent = h.promise().parent;
        h.destroy();
        if (h == s.root) break;
        h = parent;
    }
    s.root = {};
    s.current = {};
}

void RoutineScheduler::Stop(const Coroutine& c) {
    if (c.state()) Finish(*c.state());
}

void RoutineScheduler::StopAllOf(const Behaviour* owner) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        // Index and copied pointer stay valid if destroying a frame runs code that adds routines.
        auto s = routines_[i];
        if (s->owner == owner && !s->done) Finish(*s);
    }
}

void RoutineScheduler::StopAll() {
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto s = routines_[i];
        // Forces Finish to destroy the frames now instead of deferring. Must therefore not be
        // called from inside a routine.
        s->running = false;
        Finish(*s);
    }
    routines_.clear();
}

bool RoutineScheduler::Ready(const RoutineState& s, long frame, double gameNow,
                             double realNow) const {
    // A wait made in frame 10 can end in frame 11 at the earliest, even one of zero seconds.
    if (s.done || s.running || s.waitFrame >= frame) return false;
    switch (s.wait.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameSeconds:
            // With the slack, a clock at 0.4999999 satisfies a wait until 0.5.
            return gameNow + kTimeSlack >= s.wait.until;
        case WaitKind::RealSeconds:
            return realNow + kTimeSlack >= s.wait.until;
        case WaitKind::Until:
            return s.wait.ready();
        case WaitKind::Routine:
            return !s.wait.other || s.wait.other->done;
        // These two are left to their own passes below.
        case WaitKind::EndOfFrame:
        case WaitKind::FixedUpdate:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeFrameWaits() {
    long frame = Time::frameCount();
    size_t n = routines_.size();  // routines started during this pass wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        auto s = routines_[i];
        bool ready = false;
        // A wait condition is user code and may throw; that ends its routine alone, and the pass
        // goes on.
        try {
            ready = Ready(*s, frame, Time::timeAsDouble(), Time::unscaledTimeAsDouble());
        } catch (const std::exception& e) {
            Debug::LogException(std::string("Routine wait condition failed: ") + e.what());
            Finish(*s);
        }
        if (ready) Resume(s);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        auto s = routines_[i];
        // No frame check here, so a wait made earlier in this frame ends in it. Each entry is
        // visited once, so a routine that waits for the end of frame again is not resumed twice.
        if (!s->done && !s->running && s->wait.kind == WaitKind::EndOfFrame) Resume(s);
    }
    Compact();
}

void RoutineScheduler::ResumeFixedUpdate() {
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        auto s = routines_[i];
        if (!s->done && !s->running && s->wait.kind == WaitKind::FixedUpdate) Resume(s);
    }
}

void RoutineScheduler::Compact() {
    // Inside a resumed routine an outer pass may still be walking the list by index; erasing then
    // would shift its entries.
    if (depth_ == 0) std::erase_if(routines_, [](auto& s) { return s->done; });
}

// Counts rather than using size(), since finished routines can linger in the list.
size_t RoutineScheduler::activeCount() const {
    size_t n = 0;
    for (auto& s : routines_)
        n += s->done ? 0 : 1;
    return n;
}

}  // namespace engine
