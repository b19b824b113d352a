/*
 * Owns the Box2D world and runs its fixed step in a set order: push moved transforms in, step,
 * write poses back, check joints, then collect and deliver contact events. Bodies, static
 * colliders and joints register in plain lists that the step walks in order of registration.
 * Contact filtering goes through a table of layer bits and a set of ignored collider pairs. When
 * the lists have emptied, the Box2D world can be replaced by a new one.
 */
#include "engine/physics/detail/physics_world.h"

#include <algorithm>

#include "engine/physics/collider2d.h"
#include "engine/physics/detail/fixture_link.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

namespace {

// Puts the lower id first, so a pair is the same key in either order.
std::pair<int, int> Ordered(int a, int b) {
    return a < b ? std::pair{a, b} : std::pair{b, a};
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    MakeWorld(b2Vec2(0.0f, -9.81f));
    // All bits set: every layer starts out colliding with every other and with itself.
    collides_.fill(0xFFFFFFFFu);
    layerNames_[0] = "Default";
    layerNames_[1] = "Ground";
    layerNames_[2] = "Player";
    layerNames_[3] = "Bike";
    layerNames_[4] = "Trigger";
    layerNames_[5] = "Ignore Raycast";
    if (Runtime* rt = Runtime::TryCurrent()) {
        rt->AddSystem(this);
        registered_ = true;
    }
}

PhysicsWorld::~PhysicsWorld() {
    // The runtime may already be gone by now, so it is looked up again rather than assumed.
    if (registered_)
        if (Runtime* rt = Runtime::TryCurrent()) rt->RemoveSystem(this);
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
}

// Replacing the world destroys all bodies, fixtures and joints in the old one, so no live object
// may still point into it. The filter and listener are members and carry over to the new world.
void PhysicsWorld::MakeWorld(b2Vec2 gravity) {
    if (world_) {
        world_->SetContactListener(nullptr);
        world_->SetContactFilter(nullptr);
    }
    world_ = std::make_unique<b2World>(gravity);
    world_->SetContactFilter(&filter_);
    world_->SetContactListener(&contacts_);
    b2BodyDef ground;
    ground_ = world_->CreateBody(&ground);
}

// Box2D's broad phase reuses the slots of bodies that have gone and its tree keeps their
// shape, so the order in which new contacts are found, and so the solver's results, depend on
// every body the world ever held. A world that has emptied starts over, so the same bodies
// step the same whatever came before them (one race after another).
void PhysicsWorld::StartOverIfEmpty() {
    if (!used_ || !bodies_.empty() || !staticColliders_.empty() || !joints_.empty()) return;
    // The ground body made by MakeWorld always counts as one, so more than one means some body is
    // still there. Replacing the world is also ruled out while it is being stepped.
    if (stepping_ || world_->IsLocked() || world_->GetBodyCount() > 1) return;
    MakeWorld(world_->GetGravity());
    contacts_.Clear();
    used_ = false;
}

PhysicsWorld& PhysicsWorld::Get() {
    return Runtime::Current().Service<PhysicsWorld>();
}

// Unlike Get, gives null when there is no runtime instead of requiring one.
PhysicsWorld* PhysicsWorld::Find() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->FindService<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::FixedStep(float dt) {
    if (autoSimulation) Simulate(dt);
}

// Returns false without stepping when dt is zero, negative or NaN (hence the negated test), or
// when called from within a step, for example by a beforeStep listener.
bool PhysicsWorld::Simulate(float dt) {
    if (!(dt > 0.0f) || stepping_ || world_->IsLocked()) return false;
    stepping_ = true;
    PushMovedTransforms(dt);
    beforeStep.Invoke(dt);
    // Only contacts begun inside Step count as begun in the step, so the flag is set just around
    // it.
    contacts_.setStepping(true);
    world_->Step(dt, velocityIterations, positionIterations);
    contacts_.setStepping(false);
    ++steps_;
    // Poses are written before joint breaks and contact events run game code, which therefore sees
    // where the bodies ended up.
    WriteTransforms();
    CheckJointBreaks(dt);
    std::vector<ContactEvent> events = contacts_.Collect(*world_);
    // Cleared before delivery, so contact handlers already run outside the step.
    stepping_ = false;
    DeliverContactEvents(events, contacts_.handlers());
    afterStep.Invoke(dt);
    return true;
}

// None of this runs game code, so the lists cannot change under the loops.
void PhysicsWorld::PushMovedTransforms(float dt) {
    for (Rigidbody2D* rb : bodies_) {
        // Layers are refreshed before the step because the contact filter reads the copy in the
        // fixture's link, not the object itself.
        for (Collider2D* c : rb->colliders_)
            c->RefreshLayer();
        rb->PushTransformIfMoved();
        rb->BeginMoves(dt);
    }
    for (Collider2D* c : staticColliders_) {
        c->RefreshLayer();
        c->PushStaticTransformIfMoved();
    }
}

void PhysicsWorld::WriteTransforms() {
    for (Rigidbody2D* rb : bodies_) {
        rb->EndMoves();
        rb->WriteTransform();
    }
}

void PhysicsWorld::CheckJointBreaks(float dt) {
    // Breaking runs game code (onBreak), which may add or remove joints: walk the joints of
    // the start, kept in storage reused from step to step.
    jointsNow_.assign(joints_.begin(), joints_.end());
    // Passes the inverse of the step, 50 for a dt of 0.02; Simulate has already ruled out zero.
    for (Joint2D* j : jointsNow_)
        j->CheckBreak(1.0f / dt);
}

int PhysicsWorld::LayerOf(const std::string& name) const {
    // Unnamed layers have empty names, so an empty query would otherwise match the first of them.
    if (name.empty()) return -1;
    for (size_t i = 0; i < layerNames_.size(); ++i)
        if (layerNames_[i] == name) return static_cast<int>(i);
    return -1;
}

// Sets both halves of the table to keep it symmetric: for layers 2 and 3, bit 3 of entry 2 and bit
// 2 of entry 3. Layers outside 0 to 31 are ignored, as the shift needs a valid bit.
void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= 32 || b >= 32) return;
    uint32_t bitA = 1u << a, bitB = 1u << b;
    if (collide) {
        collides_[a] |= bitB;
        collides_[b] |= bitA;
    } else {
        collides_[a] &= ~bitB;
        collides_[b] &= ~bitA;
    }
    // Box2D asks the filter again about existing contacts only after a refilter.
    RefilterAll();
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || b < 0 || a >= 32 || b >= 32) return false;
    return (collides_[a] >> b) & 1u;
}

void PhysicsWorld::SetPairIgnored(int colliderA, int colliderB, bool ignore) {
    auto key = Ordered(colliderA, colliderB);
    if (ignore)
        ignoredPairs_.insert(key);
    else
        ignoredPairs_.erase(key);
}

bool PhysicsWorld::PairIgnored(int colliderA, int colliderB) const {
    return ignoredPairs_.count(Ordered(colliderA, colliderB)) != 0;
}

// The layer test is a single bit lookup and goes first; the set is searched only if it holds
// something.
bool PhysicsWorld::ShouldCollide(const FixtureLinkData& a, const FixtureLinkData& b) const {
    if (!LayersCollide(a.layer, b.layer)) return false;
    return ignoredPairs_.empty() || !PairIgnored(a.colliderId, b.colliderId);
}

bool PhysicsWorld::Filter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const FixtureLinkData* la = LinkOf(a);
    const FixtureLinkData* lb = LinkOf(b);
    // Fixtures without a link collide with everything.
    if (!la || !lb) return true;
    return world_.ShouldCollide(*la, *lb);
}

void PhysicsWorld::RefilterAll() {
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            f->Refilter();
}

// Adding twice has no effect, so a body is never stepped twice in one pass.
void PhysicsWorld::AddBody(Rigidbody2D* rb) {
    used_ = true;
    if (std::find(bodies_.begin(), bodies_.end(), rb) == bodies_.end()) bodies_.push_back(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
    std::erase(bodies_, rb);
}

void PhysicsWorld::AddStaticCollider(Collider2D* c) {
    used_ = true;
    if (std::find(staticColliders_.begin(), staticColliders_.end(), c) == staticColliders_.end())
        staticColliders_.push_back(c);
}

void PhysicsWorld::RemoveStaticCollider(Collider2D* c) {
    std::erase(staticColliders_, c);
}

void PhysicsWorld::AddJoint(Joint2D* j) {
    if (std::find(joints_.begin(), joints_.end(), j) == joints_.end()) joints_.push_back(j);
}

void PhysicsWorld::RemoveJoint(Joint2D* j) {
    std::erase(joints_, j);
}

// Builds the waiting joints that have this body at either end. Goes over a copy, so changes to the
// list during Build do not disturb the loop.
void PhysicsWorld::OnBodyCreated(Rigidbody2D* rb) {
    std::vector<Joint2D*> joints = joints_;
    for (Joint2D* j : joints)
        if (!j->isBuilt() && (j->attachedRigidbody() == rb || j->connectedBody() == rb)) j->Build();
}

// Has to run while the body still exists, since Box2D destroys a body's joints along with it and
// would leave the Joint2D objects with dangling pointers. The joints are not taken off the list
// here, so OnBodyCreated can build them again.
void PhysicsWorld::OnBodyDestroying(Rigidbody2D* rb) {
    std::vector<Joint2D*> joints = joints_;
    for (Joint2D* j : joints)
        if (j->isBuilt() && (j->attachedRigidbody() == rb || j->connectedBody() == rb))
            j->Teardown();
}

}  // namespace engine
