#pragma once
// Internal: which collider pairs touch, and the enter/stay/exit events that follow from it.
// Box2D's callbacks only note what began; the touching set is read from the contact list
// after the step, so nothing here runs inside Box2D.
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "engine/object.h"
#include "engine/physics/collision2d.h"

namespace engine {

class Behaviour;
class Collider2D;
class GameObject;
class ICollisionHandler2D;
class ITriggerHandler2D;

enum class ContactPhase { Enter, Stay, Exit };

struct ContactEvent {
    ContactPhase phase;
    bool trigger = false;
    Ref<Collider2D> a, b;
    std::vector<ContactPoint2D> points;  // normals from a towards b
    Vector2 velocityA, velocityB;
};

// The contact handlers of each collider (the behaviours on its object and its body's object
// that take trigger or collision events), found once and kept until a component is added to or
// removed from either object, or the collider moves to another body. Whether each is enabled
// and alive is asked at every delivery.
class ContactHandlers {
  public:
    struct Handler {
        Ref<Behaviour> behaviour;
        ITriggerHandler2D* trigger = nullptr;
        ICollisionHandler2D* collision = nullptr;
        bool onBody = false;  // on the body's object, not the collider's
    };
    struct Found {
        const GameObject* self = nullptr;
        uint64_t selfVersion = 0;
        const GameObject* body = nullptr;  // null when the body is on the collider's object
        uint64_t bodyVersion = 0;
        std::vector<Handler> handlers;
    };
    const Found& Of(Collider2D* collider);
    void Forget(const Collider2D* collider);
    void Clear() { found_.clear(); }

  private:
    std::unordered_map<int, Found> found_;  // by the collider's instance id
};

class ContactTracker : public b2ContactListener {
  public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact*) override {}

    void setStepping(bool on) { stepping_ = on; }
    // Compares what touches now with the last step; returns the events in a stable order.
    // Pairs whose bodies are all asleep (or static) stay touching without stay events.
    std::vector<ContactEvent> Collect(b2World& world);
    // A collider leaves: exit events for the pairs it was in.
    std::vector<ContactEvent> Remove(const Collider2D* collider);
    bool Touching(const Collider2D* a, const Collider2D* b) const;
    void Clear();
    ContactHandlers& handlers() { return handlers_; }

  private:
    using Key = std::pair<int, int>;
    struct Pair {
        Ref<Collider2D> a, b;  // a has the lower instance id
        bool trigger = false;
        // Velocities at the first contact point when the touch began, before the solver
        // pushed the bodies apart.
        Vector2 va, vb;
    };
    static Key KeyOf(const Collider2D* a, const Collider2D* b);

    using PairList = std::vector<std::pair<Key, Pair>>;  // sorted by key
    const Pair* FindTouching(const Key& key) const;
    Pair* FindTouching(const Key& key) {
        return const_cast<Pair*>(static_cast<const ContactTracker*>(this)->FindTouching(key));
    }

    PairList touching_;
    PairList nextTouching_;  // reused between steps
    std::map<Key, Pair> begunInStep_;
    ContactHandlers handlers_;
    bool stepping_ = false;
};

// Sends events to the handlers of both sides. Safe when handlers destroy or disable things.
void DeliverContactEvents(const std::vector<ContactEvent>& events, ContactHandlers& handlers);

}  // namespace engine
