#include "engine/physics/detail/contact_tracker.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/detail/box2d_convert.h"
#include "engine/physics/detail/fixture_link.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

namespace {

Collider2D* ColliderOf(const b2Fixture* f) {
    auto* link = LinkOf(f);
    return link ? link->collider : nullptr;
}

}  // namespace

ContactTracker::Key ContactTracker::KeyOf(const Collider2D* a, const Collider2D* b) {
    int ia = a->GetInstanceID(), ib = b->GetInstanceID();
    return ia < ib ? Key{ia, ib} : Key{ib, ia};
}

void ContactTracker::BeginContact(b2Contact* contact) {
    if (!stepping_) return;
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b || a == b) return;
    if (a->GetInstanceID() > b->GetInstanceID()) {
        std::swap(a, b);
        std::swap(fa, fb);
    }
    auto [it, fresh] = begunInStep_.try_emplace(KeyOf(a, b));
    Pair& p = it->second;
    p.trigger = p.trigger || fa->IsSensor() || fb->IsSensor();
    if (!fresh) return;
    p.a = a;
    p.b = b;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    b2Vec2 at =
        contact->GetManifold()->pointCount > 0 ? wm.points[0] : fa->GetBody()->GetWorldCenter();
    p.va = FromB2(fa->GetBody()->GetLinearVelocityFromWorldPoint(at));
    p.vb = FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(at));
}

std::vector<ContactEvent> ContactTracker::Collect(b2World& world) {
    struct Now {
        Pair pair;
        std::vector<ContactPoint2D> points;
        Vector2 va, vb;
    };
    std::map<Key, Now> now;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (!a || !b || a == b) continue;
        bool flipped = a->GetInstanceID() > b->GetInstanceID();
        if (flipped) {
            std::swap(a, b);
            std::swap(fa, fb);
        }
        auto [it, fresh] = now.try_emplace(KeyOf(a, b));
        Now& n = it->second;
        if (fresh) {
            n.pair.a = a;
            n.pair.b = b;
        }
        n.pair.trigger = n.pair.trigger || fa->IsSensor() || fb->IsSensor();
        if (fa->IsSensor() || fb->IsSensor()) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        // Box2D's normal runs from its fixture A to B; ours from a to b.
        Vector2 normal = FromB2(wm.normal) * (flipped ? -1.0f : 1.0f);
        int count = c->GetManifold()->pointCount;
        for (int i = 0; i < count; ++i) {
            n.points.push_back({FromB2(wm.points[i]), normal, wm.separations[i]});
        }
        if (n.points.size() == size_t(count) && count > 0) {
            n.va = FromB2(fa->GetBody()->GetLinearVelocityFromWorldPoint(wm.points[0]));
            n.vb = FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(wm.points[0]));
        }
    }

    std::vector<ContactEvent> enters, stays, exits;
    for (auto& [key, n] : now) {
        ContactPhase phase = touching_.count(key) ? ContactPhase::Stay : ContactPhase::Enter;
        if (auto begun = begunInStep_.find(key);
            phase == ContactPhase::Enter && begun != begunInStep_.end()) {
            n.va = begun->second.va;
            n.vb = begun->second.vb;
        }
        auto& list = phase == ContactPhase::Stay ? stays : enters;
        list.push_back(
            {phase, n.pair.trigger, n.pair.a, n.pair.b, std::move(n.points), n.va, n.vb});
    }
    for (auto& [key, p] : touching_)
        if (!now.count(key)) exits.push_back({ContactPhase::Exit, p.trigger, p.a, p.b, {}, {}, {}});
    // Touched and parted within one step: still one enter and one exit.
    for (auto& [key, p] : begunInStep_) {
        if (now.count(key) || touching_.count(key)) continue;
        enters.push_back({ContactPhase::Enter, p.trigger, p.a, p.b, {}, p.va, p.vb});
        exits.push_back({ContactPhase::Exit, p.trigger, p.a, p.b, {}, {}, {}});
    }
    begunInStep_.clear();
    touching_.clear();
    for (auto& [key, n] : now)
        touching_.emplace(key, n.pair);

    std::vector<ContactEvent> events = std::move(enters);
    for (auto& e : stays)
        events.push_back(std::move(e));
    for (auto& e : exits)
        events.push_back(std::move(e));
    return events;
}

std::vector<ContactEvent> ContactTracker::Remove(const Collider2D* collider) {
    std::vector<ContactEvent> exits;
    int id = collider->GetInstanceID();
    for (auto it = touching_.begin(); it != touching_.end();) {
        if (it->first.first == id || it->first.second == id) {
            exits.push_back(
                {ContactPhase::Exit, it->second.trigger, it->second.a, it->second.b, {}, {}, {}});
            it = touching_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(begunInStep_, [id](const auto& entry) {
        return entry.first.first == id || entry.first.second == id;
    });
    return exits;
}

bool ContactTracker::Touching(const Collider2D* a, const Collider2D* b) const {
    return a && b && touching_.count(KeyOf(a, b)) != 0;
}

void ContactTracker::Clear() {
    touching_.clear();
    begunInStep_.clear();
}

namespace {

// Behaviours that would receive events for `self`: on its object and its body's object.
template <class Handler>
std::vector<Ref<Behaviour>> HandlersOf(Collider2D* self) {
    std::vector<Ref<Behaviour>> out;
    auto collect = [&](GameObject* g) {
        if (!g || g->destroyRequested() || !g->activeInHierarchy()) return;
        for (auto& c : g->components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b && b->enabled() && !b->destroyRequested() && dynamic_cast<Handler*>(b))
                out.emplace_back(b);
        }
    };
    collect(self->gameObject());
    if (Rigidbody2D* rb = self->attachedRigidbody())
        if (rb->gameObject() != self->gameObject()) collect(rb->gameObject());
    return out;
}

void DeliverTrigger(ContactPhase phase, Collider2D* self, const Ref<Collider2D>& other) {
    for (auto& ref : HandlersOf<ITriggerHandler2D>(self)) {
        Behaviour* b = ref.get();
        Collider2D* o = other.get();
        if (!b || !o || b->destroyRequested()) continue;
        auto* h = dynamic_cast<ITriggerHandler2D*>(b);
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

void DeliverCollision(ContactPhase phase, Collider2D* self, const Ref<Collider2D>& other,
                      const std::vector<ContactPoint2D>& points, float normalSign,
                      Vector2 relativeVelocity) {
    auto handlers = HandlersOf<ICollisionHandler2D>(self);
    if (handlers.empty()) return;
    Collision2D collision;
    collision.otherCollider = self;
    collision.otherRigidbody = self->attachedRigidbody();
    collision.relativeVelocity = relativeVelocity;
    collision.contacts.reserve(points.size());
    for (const ContactPoint2D& p : points)
        collision.contacts.push_back({p.point, p.normal * normalSign, p.separation});
    for (auto& ref : handlers) {
        Behaviour* b = ref.get();
        Collider2D* o = other.get();
        if (!b || !o || b->destroyRequested()) continue;
        collision.collider = o;
        collision.rigidbody = o->attachedRigidbody();
        auto* h = dynamic_cast<ICollisionHandler2D*>(b);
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

void DeliverContactEvents(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& e : events) {
        for (int side = 0; side < 2; ++side) {
            const Ref<Collider2D>& selfRef = side == 0 ? e.a : e.b;
            const Ref<Collider2D>& otherRef = side == 0 ? e.b : e.a;
            Collider2D* self = selfRef.get();
            if (!self || !otherRef) continue;
            if (e.trigger) {
                DeliverTrigger(e.phase, self, otherRef);
            } else {
                // Stored normals run from a to b; each side sees them pointing at itself.
                float sign = side == 0 ? -1.0f : 1.0f;
                Vector2 relative =
                    side == 0 ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
                DeliverCollision(e.phase, self, otherRef, e.points, sign, relative);
            }
        }
    }
}

}  // namespace engine
