/*
 * Turns a collider component into Box2D fixtures and keeps them in step with its Transform, layer
 * and settings. Attaching puts the fixtures on the nearest usable Rigidbody2D up the parent chain,
 * or on a static body the collider makes for itself. Each fixture points back to the collider's
 * Link, which lets the contact queries tell apart colliders that share a body. Detaching undoes
 * this and can report the contacts that end. The queries read the live fixtures, so a detached
 * collider touches and overlaps nothing.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/game_object.h"
#include "engine/physics/detail/box2d_convert.h"
#include "engine/physics/detail/fixture_link.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/physics/detail/pose2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

struct Collider2D::Link : FixtureLinkData {
    // Pose last given to the own static body; not filled in when the fixtures sit on a
    // Rigidbody2D.
    Vector3 syncedPosition;
    Quaternion syncedRotation;
    uint64_t syncedChanges = 0;  // the Transform's change count when read
};

int CurrentLayer(const FixtureLinkData& link) {
    // Reads the live layer when there is a collider, as link.layer only changes in Attach and
    // RefreshLayer. A link without a collider has just its stored layer.
    return link.collider ? link.collider->gameObject()->layer() : link.layer;
}

namespace {

class FixtureSink final : public ShapeSink {
  public:
    FixtureSink(b2Body* body, const b2FixtureDef& def, std::vector<b2Fixture*>& out)
        : body_(body), def_(def), out_(out) {}
    void Add(const b2Shape& shape) override {
        b2FixtureDef d = def_;
        // CreateFixture clones the shape, so the caller may pass a temporary and reuse it after
        // Add returns.
        d.shape = &shape;
        out_.push_back(body_->CreateFixture(&d));
    }

  private:
    b2Body* body_;
    b2FixtureDef def_;
    std::vector<b2Fixture*>& out_;
};

// Distance from a fixture's child shape to another proxy in world space.
b2DistanceOutput DistanceBetween(const b2DistanceProxy& a, const b2Transform& xa,
                                 const b2DistanceProxy& b, const b2Transform& xb) {
    b2DistanceInput in;
    in.proxyA = a;
    in.proxyB = b;
    in.transformA = xa;
    in.transformB = xb;
    // Measures between the rounded surfaces: circles of radius 1 whose centres are 5 apart give 3,
    // not 5.
    in.useRadii = true;
    b2SimplexCache cache;
    // A zero count tells b2Distance that there is no earlier result to start from; the cache must
    // not go in uninitialised.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out;
}

}  // namespace

Vector2 Collider2D::LocalToBody::operator()(Vector2 local) const {
    // Scale, then rotate, then move. With scale (2, 1), a quarter turn and position (1, 0), local
    // (1, 0) becomes (2, 0), then (0, 2), then (1, 2).
    Vector2 s{local.x * scale.x, local.y * scale.y};
    return {position.x + cos * s.x - sin * s.y, position.y + sin * s.x + cos * s.y};
}

float Collider2D::LocalToBody::angleRadians() const {
    return std::atan2(sin, cos);
}

float Collider2D::LocalToBody::uniformScale() const {
    // One size for both axes, from the larger magnitude so mirroring doesn't matter: (-3, 2) gives
    // 3.
    return std::max(std::fabs(scale.x), std::fabs(scale.y));
}

Collider2D::Collider2D() : link_(std::make_unique<Link>()) {}
Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() {
    Attach();
}

void Collider2D::OnDisable() {
    Detach(true);
}

void Collider2D::Rebuild() {
    if (!attached_) return;
    // Collects no exit events, since the collider comes straight back with new fixtures.
    Detach(false);
    Attach();
}

void Collider2D::RebuildIfLive() {
    if (attached_) Rebuild();
}

Rigidbody2D* Collider2D::FindBody() const {
    // Starts at the collider's own object, so the nearest body wins. A Rigidbody2D whose body_ is
    // null is passed over and the search goes on upward.
    for (Transform* t = transform(); t; t = t->parent())
        for (Rigidbody2D* rb : t->gameObject()->GetComponents<Rigidbody2D>())
            if (rb->body_) return rb;
    return nullptr;
}

Collider2D::LocalToBody Collider2D::PoseInBody(Rigidbody2D* rb) const {
    LocalToBody pose;
    Vector3 s = transform()->lossyScale();
    pose.scale = {s.x, s.y};
    Pose2D mine = Pose2D::Of(*transform());
    Pose2D body = rb ? Pose2D::Of(*rb->transform()) : mine;
    Vector2 d = mine.position - body.position;
    // Turns the world offset back by the body's angle. For a body at (1, 0) turned 90 degrees and
    // a collider at (1, 2), the offset (0, 2) becomes (2, 0) in the body's frame.
    float c = std::cos(-body.angle), sn = std::sin(-body.angle);
    pose.position = {c * d.x - sn * d.y, sn * d.x + c * d.y};
    float rel = mine.angle - body.angle;
    pose.cos = std::cos(rel);
    pose.sin = std::sin(rel);
    // The own static body is created at the collider's pose, so position and rotation are already
    // in it; only the scale is left for the shapes.
    if (!rb) {
        pose.position = {};
        pose.cos = 1.0f;
        pose.sin = 0.0f;
    }
    return pose;
}

void Collider2D::Attach() {
    if (attached_) return;
    PhysicsWorld& world = PhysicsWorld::Get();
    attached_ = true;
    link_->collider = this;
    link_->colliderId = GetInstanceID();
    link_->layer = gameObject()->layer();

    Rigidbody2D* rb = FindBody();
    b2Body* body = nullptr;
    if (rb) {
        body = rb->body_;
    } else {
        world.StartOverIfEmpty();
        Pose2D pose = Pose2D::Of(*transform());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(pose.position);
        def.angle = pose.angle;
        ownStaticBody_ = world.native().CreateBody(&def);
        body = ownStaticBody_;
        // Remembers the pose the body was created with, so PushStaticTransformIfMoved does nothing
        // until the Transform changes.
        link_->syncedPosition = transform()->position();
        link_->syncedRotation = transform()->rotation();
        link_->syncedChanges = transform()->changeCount();
        world.AddStaticCollider(this);
    }
    rigidbody_ = rb;

    b2FixtureDef def;
    def.density = density_;
    def.friction = material_.friction;
    def.restitution = material_.bounciness;
    def.isSensor = isTrigger_;
    // Cast to the base type before it becomes an integer, so the stored address is that of the
    // FixtureLinkData part. The Link is on the heap and keeps this address for the collider's
    // life.
    def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<FixtureLinkData*>(link_.get()));
    FixtureSink sink(body, def, fixtures_);
    BuildShapes(PoseInBody(rb), sink);
    if (rb) {
        rb->AttachCollider(this);
        // Mass is worked out once, after all the fixtures are on the body.
        rb->RefreshMass();
    }
}

void Collider2D::Detach(bool sendExits) {
    if (!attached_) return;
    PhysicsWorld& world = PhysicsWorld::Get();
    std::vector<ContactEvent> exits;
    // Exits are collected while the collider is still attached but delivered only at the end, when
    // its state is already cleared.
    if (sendExits) exits = world.contacts().Remove(this);
    if (rigidbody_) {
        // A null body_ means there is no body left to take fixtures from, so only the bookkeeping
        // below remains.
        if (rigidbody_->body_)
            for (b2Fixture* f : fixtures_)
                rigidbody_->body_->DestroyFixture(f);
        rigidbody_->DetachCollider(this);
        rigidbody_->RefreshMass();
    }
    if (ownStaticBody_) {
        // Destroying the body destroys its fixtures too, so they are not removed one by one.
        world.native().DestroyBody(ownStaticBody_);
        world.RemoveStaticCollider(this);
        ownStaticBody_ = nullptr;
    }
    fixtures_.clear();
    rigidbody_ = nullptr;
    // Cleared before the events go out, so a handler that calls Detach or Rebuild on this collider
    // returns at once.
    attached_ = false;
    DeliverContactEvents(exits, world.contacts().handlers());
    world.contacts().handlers().Forget(this);
}

void Collider2D::PushStaticTransformIfMoved() {
    if (!ownStaticBody_) return;
    // Cheap test first: an unchanged count skips reading the world pose.
    if (transform()->changeCount() == link_->syncedChanges) return;
    link_->syncedChanges = transform()->changeCount();
    Vector3 p = transform()->position();
    Quaternion q = transform()->rotation();
    // The count can rise while the world pose stays equal; comparing the pose avoids moving the
    // body for nothing.
    if (p == link_->syncedPosition && q == link_->syncedRotation) return;
    ownStaticBody_->SetTransform(b2Vec2(p.x, p.y), Pose2D::AngleOf(q));
    link_->syncedPosition = p;
    link_->syncedRotation = q;
}

void Collider2D::RefreshLayer() {
    int layer = gameObject()->layer();
    if (layer == link_->layer) return;
    link_->layer = layer;
    // Box2D does not filter existing contacts again by itself; Refilter marks them to be checked
    // again.
    for (b2Fixture* f : fixtures_)
        f->Refilter();
}

void Collider2D::setOffset(Vector2 o) {
    offset_ = o;
    // Box2D keeps its own copy of the shape, so a new offset needs new fixtures. While detached,
    // the value is only stored.
    RebuildIfLive();
}

void Collider2D::setIsTrigger(bool on) {
    isTrigger_ = on;
    for (b2Fixture* f : fixtures_)
        f->SetSensor(on);
}

void Collider2D::setDensity(float d) {
    // Negative input becomes 0, so -2 is stored as 0.
    density_ = std::max(d, 0.0f);
    for (b2Fixture* f : fixtures_)
        f->SetDensity(density_);
    // SetDensity leaves the body's mass as it was until it is computed again.
    if (rigidbody_) rigidbody_->RefreshMass();
}

void Collider2D::setMaterial(const PhysicsMaterial2D& m) {
    material_ = m;
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(m.friction);
        f->SetRestitution(m.bounciness);
    }
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    if (!other || fixtures_.empty()) return false;
    // All fixtures of a collider are on one body, so the first one leads to every contact. That
    // list also holds contacts of other colliders on the body, hence the link checks below.
    const b2Body* body = fixtures_.front()->GetBody();
    for (const b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        // A contact exists as soon as the bounding boxes overlap; this keeps those whose shapes
        // really touch.
        if (!c->IsTouching()) continue;
        const FixtureLinkData* a = LinkOf(c->GetFixtureA());
        const FixtureLinkData* b = LinkOf(c->GetFixtureB());
        if (!a || !b) continue;
        if ((a->collider == this && b->collider == other) ||
            (b->collider == this && a->collider == other))
            return true;
    }
    return false;
}

bool Collider2D::IsTouchingLayers(int layerMask) const {
    if (fixtures_.empty()) return false;
    const b2Body* body = fixtures_.front()->GetBody();
    for (const b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        if (!c->IsTouching()) continue;
        const FixtureLinkData* a = LinkOf(c->GetFixtureA());
        const FixtureLinkData* b = LinkOf(c->GetFixtureB());
        if (!a || !b) continue;
        // Takes the far side of the contact, or null when neither side is this collider. In the
        // mask, layer 3 is bit 8, so a mask of 12 accepts layers 2 and 3.
        const FixtureLinkData* other =
            a->collider == this ? b : (b->collider == this ? a : nullptr);
        if (other && other->collider != this && (layerMask & (1 << CurrentLayer(*other))))
            return true;
    }
    return false;
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    // Edge and chain shapes have no inside in Box2D, so they never contain a point.
    for (const b2Fixture* f : fixtures_)
        if (f->TestPoint(ToB2(worldPoint))) return true;
    return false;
}

Vector2 Collider2D::ClosestPoint(Vector2 worldPoint) const {
    if (OverlapPoint(worldPoint)) return worldPoint;
    b2Vec2 p = ToB2(worldPoint);
    b2DistanceProxy point;
    // The proxy keeps a pointer to p rather than a copy, so p must outlive the loop below.
    point.Set(&p, 1, 0.0f);
    b2Transform identity;
    identity.SetIdentity();
    float best = std::numeric_limits<float>::infinity();
    Vector2 result = worldPoint;
    for (const b2Fixture* f : fixtures_) {
        const b2Shape* shape = f->GetShape();
        // A chain shape has one child per segment, and each is measured separately.
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            b2DistanceProxy proxy;
            proxy.Set(shape, child);
            b2DistanceOutput out =
                DistanceBetween(proxy, f->GetBody()->GetTransform(), point, identity);
            if (out.distance < best) {
                best = out.distance;
                result = FromB2(out.pointA);
            }
        }
    }
    // Still the input point when there are no fixtures.
    return result;
}

ColliderDistance2D Collider2D::Distance(const Collider2D* other) const {
    ColliderDistance2D best;
    // With no other collider, or no fixtures on either side, isValid is never set here.
    if (!other) return best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const b2Fixture* fa : fixtures_) {
        for (const b2Fixture* fb : other->fixtures_) {
            const b2Shape* sa = fa->GetShape();
            const b2Shape* sb = fb->GetShape();
            for (int ca = 0; ca < sa->GetChildCount(); ++ca) {
                for (int cb = 0; cb < sb->GetChildCount(); ++cb) {
                    b2DistanceProxy pa, pb;
                    pa.Set(sa, ca);
                    pb.Set(sb, cb);
                    const b2Transform& xa = fa->GetBody()->GetTransform();
                    const b2Transform& xb = fb->GetBody()->GetTransform();
                    b2DistanceOutput out = DistanceBetween(pa, xa, pb, xb);
                    // On a tie the first pair stays, so once a pair at distance 0 is found no
                    // later one replaces it.
                    if (out.distance >= bestDistance) continue;
                    bestDistance = out.distance;
                    best.isValid = true;
                    best.pointA = FromB2(out.pointA);
                    best.pointB = FromB2(out.pointB);
                    best.distance = out.distance;
                    best.isOverlapped = b2TestOverlap(sa, ca, sb, cb, xa, xb);
                    // Points from this collider towards the other: with pointA (1, 0) and pointB
                    // (4, 0) it is (1, 0).
                    best.normal = (best.pointB - best.pointA).normalized();
                }
            }
        }
    }
    return best;
}

}  // namespace engine
