/*
 * Forwards a component's questions to its game object and its requests to the World and the
 * RoutineScheduler. Routines are started with the behaviour as owner, which is what lets
 * StopAllCoroutines find them, including calls delayed through Invoke.
 */
#include "engine/component.h"

#include "engine/detail/routine_scheduler.h"
#include "engine/detail/world.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

// Returns a reference, so a component without an object needs a string that outlives the call.
const std::string& Component::name() const {
    static const std::string none;
    return gameObject_ ? gameObject_->name() : none;
}

// Needs an attached object, unlike name() and transform().
const std::string& Component::tag() const {
    return gameObject_->tag();
}

bool Component::CompareTag(const std::string& t) const {
    return gameObject_->CompareTag(t);
}

// The flag changes before the World hears of it, and setting the same value again notifies nobody.
void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    World::Get().OnEnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

// A disabled behaviour on an active object may still start routines; only the object's state and a
// pending destroy count.
Coroutine Behaviour::StartCoroutine(Routine r) {
    if (!gameObject() || !gameObject()->activeInHierarchy() || destroyRequested()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + name() +
                        "' is inactive!");
        return {};
    }
    return RoutineScheduler::Get().Start(std::move(r), this);
}

void Behaviour::StopCoroutine(const Coroutine& c) {
    RoutineScheduler::Get().Stop(c);
}

void Behaviour::StopAllCoroutines() {
    RoutineScheduler::Get().StopAllOf(this);
}

namespace {
// `fn` is taken by value so that it lives in the coroutine frame through the wait; a reference
// could dangle by then.
Routine InvokeAfter(std::function<void()> fn, float delay) {
    co_await WaitForSeconds(delay);
    fn();
}
}  // namespace

void Behaviour::Invoke(std::function<void()> fn, float delay) {
    StartCoroutine(InvokeAfter(std::move(fn), delay));
}

}  // namespace engine
