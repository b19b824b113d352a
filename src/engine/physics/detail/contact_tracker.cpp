/*
 * Turns Box2D's contacts, which are per fixture, into enter, stay and exit events per pair of
 * colliders, and hands those to the game's handlers. During the step BeginContact notes the pairs
 * that start touching. After it, Collect groups the contact list by pair, compares the result with
 * the list kept from the previous call and returns the events. DeliverContactEvents then finds the
 * handlers of both sides through a cache keyed by collider id and calls them. The list of touching
 * pairs must stay sorted by key, because lookups and the search for exits depend on it.
 */
#include "engine/physics/detail/contact_tracker.h"

#include <algorithm>
#include <type_traits>
#include <unordered_map>

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/detail/box2d_convert.h"
#include "engine/physics/detail/fixture_link.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

namespace {

// Null when the fixture carries no link; callers skip such contacts.
Collider2D* ColliderOf(const b2Fixture* f) {
    auto* link = LinkOf(f);
    return link ? link->collider : nullptr;
}

}  // namespace

// The lower instance id comes first, so ids 7 and 3 give {3, 7} whichever way round Box2D holds
// the fixtures, and a pair has a single key.
ContactTracker::Key ContactTracker::KeyOf(const Collider2D* a, const Collider2D* b) {
    int ia = a->GetInstanceID(), ib = b->GetInstanceID();
    return ia < ib ? Key{ia, ib} : Key{ib, ia};
}

// Records pairs only while a step runs; a contact begun at another time is still found by Collect
// if it is touching then. Nothing is sent from here, since Box2D's world is locked during its
// callbacks.
void ContactTracker::BeginContact(b2Contact* contact) {
    if (!stepping_) return;
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b || a == b) return;
    // Fixtures are swapped along with the colliders, so that va below is the velocity of a's body
    // and vb that of b's.
    if (a->GetInstanceID() > b->GetInstanceID()) {
        std::swap(a, b);
        std::swap(fa, fb);
    }
    auto [it, fresh] = begunInStep_.try_emplace(KeyOf(a, b));
    Pair& p = it->second;
    // Must come before the early return: colliders can have several fixtures, and a sensor in a
    // later contact of the same pair still makes it a trigger.
    p.trigger = p.trigger || fa->IsSensor() || fb->IsSensor();
    // Later contacts of the pair in this step keep the velocities taken at the first one.
    if (!fresh) return;
    p.a = a;
    p.b = b;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    // Sensor contacts have no manifold points, so wm.points[0] would hold nothing usable; the
    // centre of mass of a's body is used instead.
    b2Vec2 at =
        contact->GetManifold()->pointCount > 0 ? wm.points[0] : fa->GetBody()->GetWorldCenter();
    p.va = FromB2(fa->GetBody()->GetLinearVelocityFromWorldPoint(at));
    p.vb = FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(at));
}

// Binary search for the first entry not less than the key, which is a hit only if the keys are
// equal. Requires touching_ to be sorted; the pointer is good until the list changes.
const ContactTracker::Pair* ContactTracker::FindTouching(const Key& key) const {
    auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                               [](const auto& entry, const Key& k) { return entry.first < k; });
    return it != touching_.end() && it->first == key ? &it->second : nullptr;
}

namespace {

// One Box2D contact filed under its pair. A pair of colliders with several fixtures gives several
// of these with the same key.
struct TouchingContact {
    std::pair<int, int> key;
    b2Contact* contact;
    bool flipped;  // Box2D's fixture A belongs to our b
};

// Appends the points of one contact to those of the pair, all in a-to-b terms. With flipped set, a
// Box2D normal of (0, 1) is stored as (0, -1).
void AddPoints(const TouchingContact& t, std::vector<ContactPoint2D>& points, Vector2& va,
               Vector2& vb) {
    b2Contact* c = t.contact;
    b2Fixture* fa = t.flipped ? c->GetFixtureB() : c->GetFixtureA();
    b2Fixture* fb = t.flipped ? c->GetFixtureA() : c->GetFixtureB();
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    // Box2D's normal runs from its fixture A to B; ours from a to b.
    Vector2 normal = FromB2(wm.normal) * (t.flipped ? -1.0f : 1.0f);
    int count = c->GetManifold()->pointCount;
    // Only the first contact that has points sets the velocities; by the next call points is no
    // longer empty. If none has points, they keep the caller's values.
    if (points.empty() && count > 0) {
        va = FromB2(fa->GetBody()->GetLinearVelocityFromWorldPoint(wm.points[0]));
        vb = FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(wm.points[0]));
    }
    for (int i = 0; i < count; ++i)
        points.push_back({FromB2(wm.points[i]), normal, wm.separations[i]});
}

}  // namespace

// Works in four passes: gather the touching contacts, merge them by pair into enters and stays,
// find the pairs that have gone, then add those that came and went within the step. It replaces
// the remembered state, so calling it again without a step between gives no second enter for the
// same pair.
std::vector<ContactEvent> ContactTracker::Collect(b2World& world) {
    std::vector<TouchingContact> hits;
    hits.reserve(static_cast<size_t>(world.GetContactCount()));
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        // The contact list also holds pairs whose bounding boxes overlap but whose shapes do not
        // touch.
        if (!c->IsTouching()) continue;
        Collider2D* a = ColliderOf(c->GetFixtureA());
        Collider2D* b = ColliderOf(c->GetFixtureB());
        if (!a || !b || a == b) continue;
        hits.push_back({KeyOf(a, b), c, a->GetInstanceID() > b->GetInstanceID()});
    }
    // Box2D's contact order is deterministic; a stable sort keeps it within a pair.
    std::stable_sort(
        hits.begin(), hits.end(),
        [](const TouchingContact& x, const TouchingContact& y) { return x.key < y.key; });

    std::vector<ContactEvent> enters, stays, exits;
    nextTouching_.clear();
    // Each round takes the run of contacts that share a key, from i up to end, and turns it into
    // at most one event. Five contacts with keys P, P, P, Q, Q make two rounds.
    for (size_t i = 0; i < hits.size();) {
        size_t end = i;
        bool trigger = false, awake = false;
        while (end < hits.size() && hits[end].key == hits[i].key) {
            b2Contact* c = hits[end].contact;
            trigger = trigger || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
            awake = awake || c->GetFixtureA()->GetBody()->IsAwake() ||
                    c->GetFixtureB()->GetBody()->IsAwake();
            ++end;
        }
        const Key& key = hits[i].key;
        Pair* before = FindTouching(key);
        Pair pair;
        if (before) {
            // The old list is dropped after this; only pairs no longer touching are read again.
            pair = std::move(*before);
        } else {
            // A new pair takes its colliders from the first contact of the run, undoing the flip
            // so that a is again the one with the lower id.
            b2Contact* c = hits[i].contact;
            Collider2D* a = ColliderOf(hits[i].flipped ? c->GetFixtureB() : c->GetFixtureA());
            Collider2D* b = ColliderOf(hits[i].flipped ? c->GetFixtureA() : c->GetFixtureB());
            pair.a = a;
            pair.b = b;
        }
        // Worked out afresh from the contacts touching now, so a pair can change between trigger
        // and collision, and a later exit is sent as the kind last seen.
        pair.trigger = trigger;
        // An enter is always reported, even for sleeping bodies; only stays are dropped when no
        // body of the pair is awake.
        if (!before || awake) {
            ContactEvent e{before ? ContactPhase::Stay : ContactPhase::Enter,
                           trigger,
                           pair.a,
                           pair.b,
                           {},
                           {},
                           {}};
            if (!trigger)
                for (size_t k = i; k < end; ++k)
                    AddPoints(hits[k], e.points, e.velocityA, e.velocityB);
            // An enter reports the speed of impact: the velocities read after the step already
            // include the solver's response, so those noted in BeginContact replace them. A pair
            // that was not noted keeps the ones from AddPoints.
            if (auto begun = begunInStep_.find(key); !before && begun != begunInStep_.end()) {
                e.velocityA = begun->second.va;
                e.velocityB = begun->second.vb;
            }
            (before ? stays : enters).push_back(std::move(e));
        }
        // Happens whether or not an event was made, or a sleeping pair would be taken for an exit.
        // Runs come in key order, so appending keeps the list sorted.
        nextTouching_.emplace_back(key, std::move(pair));
        i = end;
    }
    // Pairs touching before and not now: both lists are sorted.
    size_t k = 0;
    // Walks both lists once. With old keys {1,2}, {3,4} and new keys {1,2}, {2,5}, the first is
    // matched, then k moves past {2,5} to the end and {3,4} becomes an exit.
    for (auto& [key, p] : touching_) {
        while (k < nextTouching_.size() && nextTouching_[k].first < key)
            ++k;
        if (k < nextTouching_.size() && nextTouching_[k].first == key) continue;
        exits.push_back({ContactPhase::Exit, p.trigger, p.a, p.b, {}, {}, {}});
    }
    // Touched and parted within one step: still one enter and one exit.
    for (auto& [key, p] : begunInStep_) {
        // binary_search calls the comparison with the key on either side, so the lambda picks its
        // form by the type of the first argument.
        bool now = std::binary_search(
            nextTouching_.begin(), nextTouching_.end(), key, [](const auto& x, const auto& y) {
                if constexpr (std::is_same_v<std::decay_t<decltype(x)>, Key>)
                    return x < y.first;
                else
                    return x.first < y;
            });
        // Pairs touching now had their enter above, and pairs in the old list had their stay or
        // exit. This needs touching_ to be still the old list, so the swap comes later.
        if (now || FindTouching(key)) continue;
        enters.push_back({ContactPhase::Enter, p.trigger, p.a, p.b, {}, p.va, p.vb});
        exits.push_back({ContactPhase::Exit, p.trigger, p.a, p.b, {}, {}, {}});
    }
    // Emptied for the next step, where a leftover pair would be reported again as a brief touch.
    begunInStep_.clear();
    std::swap(touching_, nextTouching_);

    // The order is all enters, then stays, then exits, so a pair that came and went in one step
    // gets its enter before its exit.
    std::vector<ContactEvent> events = std::move(enters);
    events.reserve(events.size() + stays.size() + exits.size());
    for (auto& e : stays)
        events.push_back(std::move(e));
    for (auto& e : exits)
        events.push_back(std::move(e));
    return events;
}

// Takes out every pair with this collider and returns their exits for the caller to deliver.
// Erasing keeps the remaining entries in order.
std::vector<ContactEvent> ContactTracker::Remove(const Collider2D* collider) {
    std::vector<ContactEvent> exits;
    int id = collider->GetInstanceID();
    std::erase_if(touching_, [&](const auto& entry) {
        if (entry.first.first != id && entry.first.second != id) return false;
        const Pair& p = entry.second;
        exits.push_back({ContactPhase::Exit, p.trigger, p.a, p.b, {}, {}, {}});
        return true;
    });
    // Pairs noted in the step but not yet collected are dropped without events, as no enter was
    // sent for them.
    std::erase_if(begunInStep_, [id](const auto& entry) {
        return entry.first.first == id || entry.first.second == id;
    });
    return exits;
}

bool ContactTracker::Touching(const Collider2D* a, const Collider2D* b) const {
    return a && b && FindTouching(KeyOf(a, b)) != nullptr;
}

// Forgets everything without making exit events.
void ContactTracker::Clear() {
    touching_.clear();
    begunInStep_.clear();
    handlers_.Clear();
}

namespace {

// Null when there is no body or it sits on the collider's own object, which keeps that object's
// handlers from being listed twice.
const GameObject* BodyObjectOf(Collider2D* c) {
    Rigidbody2D* rb = c->attachedRigidbody();
    return rb && rb->gameObject() != c->gameObject() ? rb->gameObject() : nullptr;
}

// The interfaces are not bases of Behaviour, so each is reached by a cast across the component's
// class. One behaviour may implement both and then fills both pointers.
void FindHandlers(const GameObject* g, bool onBody, std::vector<ContactHandlers::Handler>& out) {
    for (auto& c : g->components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b) continue;
        auto* trigger = dynamic_cast<ITriggerHandler2D*>(b);
        auto* collision = dynamic_cast<ICollisionHandler2D*>(b);
        if (trigger || collision) out.push_back({Ref<Behaviour>(b), trigger, collision, onBody});
    }
}

// The handlers of the kind asked for that would receive an event now: on objects alive and
// active, enabled, not being destroyed. Gathered before any is called, so one handler turning
// another off does not take this event from it.
template <class Handler>
void ReadyHandlers(Collider2D* self, const ContactHandlers::Found& found,
                   std::vector<std::pair<Ref<Behaviour>, Handler*>>& out) {
    out.clear();
    auto usable = [](const GameObject* g) {
        return g && !g->destroyRequested() && g->activeInHierarchy();
    };
    const bool selfOk = usable(self->gameObject());
    const bool bodyOk = found.body && usable(found.body);
    for (const ContactHandlers::Handler& h : found.handlers) {
        Handler* handler;
        if constexpr (std::is_same_v<Handler, ITriggerHandler2D>)
            handler = h.trigger;
        else
            handler = h.collision;
        if (!handler || !(h.onBody ? bodyOk : selfOk)) continue;
        Behaviour* b = h.behaviour.get();
        if (b && b->enabled() && !b->destroyRequested()) out.emplace_back(h.behaviour, handler);
    }
}

// The references are resolved again for each handler, because the one called before may have
// destroyed this behaviour or the other collider.
void DeliverTrigger(ContactPhase phase, const Ref<Collider2D>& other,
                    const std::vector<std::pair<Ref<Behaviour>, ITriggerHandler2D*>>& ready) {
    for (auto& [ref, h] : ready) {
        Behaviour* b = ref.get();
        Collider2D* o = other.get();
        if (!b || !o || b->destroyRequested()) continue;
        switch (phase) {
            case ContactPhase::Enter:
                h->OnTriggerEnter2D(*o);
                break;
            case ContactPhase::Stay:
                h->OnTriggerStay2D(*o);
                break;
            case ContactPhase::Exit:
                h->OnTriggerExit2D(*o);
                break;
        }
    }
}

// Builds one Collision2D for this side and shares it among the handlers; the other collider and
// its body are read again before each call, since a handler may change them.
void DeliverCollision(ContactPhase phase, Collider2D* self, const Ref<Collider2D>& other,
                      const std::vector<ContactPoint2D>& points, float normalSign,
                      Vector2 relativeVelocity,
                      const std::vector<std::pair<Ref<Behaviour>, ICollisionHandler2D*>>& ready) {
    if (ready.empty()) return;
    Collision2D collision;
    collision.otherCollider = self;
    collision.otherRigidbody = self->attachedRigidbody();
    collision.relativeVelocity = relativeVelocity;
    collision.contacts.reserve(points.size());
    for (const ContactPoint2D& p : points)
        collision.contacts.push_back({p.point, p.normal * normalSign, p.separation});
    for (auto& [ref, h] : ready) {
        Behaviour* b = ref.get();
        Collider2D* o = other.get();
        if (!b || !o || b->destroyRequested()) continue;
        collision.collider = o;
        collision.rigidbody = o->attachedRigidbody();
        switch (phase) {
            case ContactPhase::Enter:
                h->OnCollisionEnter2D(collision);
                break;
            case ContactPhase::Stay:
                h->OnCollisionStay2D(collision);
                break;
            case ContactPhase::Exit:
                h->OnCollisionExit2D(collision);
                break;
        }
    }
}

}  // namespace

// Returns the cached entry, rebuilding it when either object or its component version differs. A
// new entry has a null self, so it is always filled. The reference lasts until Forget or Clear
// drops the entry.
const ContactHandlers::Found& ContactHandlers::Of(Collider2D* collider) {
    Found& f = found_[collider->GetInstanceID()];
    const GameObject* self = collider->gameObject();
    const GameObject* body = BodyObjectOf(collider);
    bool fresh = f.self == self && f.selfVersion == self->componentsVersion() && f.body == body &&
                 (!body || f.bodyVersion == body->componentsVersion());
    if (fresh) return f;
    f.self = self;
    f.selfVersion = self->componentsVersion();
    f.body = body;
    f.bodyVersion = body ? body->componentsVersion() : 0;
    f.handlers.clear();
    FindHandlers(self, false, f.handlers);
    if (body) FindHandlers(body, true, f.handlers);
    return f;
}

void ContactHandlers::Forget(const Collider2D* collider) {
    found_.erase(collider->GetInstanceID());
}

// Each event goes to a's side, then to b's. A side is skipped when either collider has gone,
// possibly through a handler called earlier in this loop. The two lists are reused between events.
void DeliverContactEvents(const std::vector<ContactEvent>& events, ContactHandlers& handlers) {
    std::vector<std::pair<Ref<Behaviour>, ITriggerHandler2D*>> triggers;
    std::vector<std::pair<Ref<Behaviour>, ICollisionHandler2D*>> collisions;
    for (const ContactEvent& e : events) {
        for (int side = 0; side < 2; ++side) {
            const Ref<Collider2D>& selfRef = side == 0 ? e.a : e.b;
            const Ref<Collider2D>& otherRef = side == 0 ? e.b : e.a;
            Collider2D* self = selfRef.get();
            if (!self || !otherRef) continue;
            const ContactHandlers::Found& found = handlers.Of(self);
            if (found.handlers.empty()) continue;
            if (e.trigger) {
                ReadyHandlers(self, found, triggers);
                DeliverTrigger(e.phase, otherRef, triggers);
            } else {
                ReadyHandlers(self, found, collisions);
                // Stored normals run from a to b; each side sees them pointing at itself.
                float sign = side == 0 ? -1.0f : 1.0f;
                // Velocity of the other side as seen from this one: with a moving at (3, 0) and b
                // at rest, a is given (-3, 0) and b (3, 0).
                Vector2 relative =
                    side == 0 ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
                DeliverCollision(e.phase, self, otherRef, e.points, sign, relative, collisions);
            }
        }
    }
}

}  // namespace engine
