/*
 * Ties a game object to a body in the Box2D world and keeps the two in step. Enabling makes the
 * body from the stored settings, brings over the colliders that belong to it and lets waiting
 * joints be built; disabling saves the velocities and undoes this in reverse. Setters store their
 * value first and pass it on only while a body exists, so settings outlive the body. Around a
 * step, PushTransformIfMoved carries Transform changes to the body, BeginMoves and EndMoves
 * bracket a requested move, and WriteTransform carries the result back. The synced pose and change
 * count shared by the two directions keep a write from being read back as a move by code. Angles
 * are degrees in the public methods and radians in Box2D.
 */
#include "engine/physics/rigidbody2d.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/detail/box2d_convert.h"
#include "engine/physics/detail/fixture_link.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/physics/detail/pose2d.h"

namespace engine {

namespace {

b2BodyType BodyTypeOf(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    // Reached only by a value outside the enumerators, which is treated as dynamic.
    return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::OnEnable() {
    CreateBody();
    // Colliders already on this object or below it that sat on another body come over.
    for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>())
        if (c->attached_ && c->FindBody() != c->rigidbody_) c->Rebuild();
    // Runs after the colliders have come over, because their fixtures change the mass and centre
    // that an explicit mass is scaled from.
    RefreshMass();
    // Comes last so that joints are built on a body that already has its shapes and final mass.
    PhysicsWorld::Get().OnBodyCreated(this);
}

void Rigidbody2D::OnDisable() {
    if (!body_) return;
    // Read while the body still exists; CreateBody starts the next body with these values, so
    // disabling and enabling again keeps the motion.
    pendingVelocity_ = velocity();
    pendingAngularVelocity_ = angularVelocity();
    // A copy is needed because DestroyBody clears colliders_ and the second loop still has to
    // visit the same colliders.
    std::vector<Collider2D*> moved = colliders_;
    for (Collider2D* c : moved)
        c->Detach(true);
    DestroyBody();
    // They go on without this body (on a parent's, or their own static one).
    for (Collider2D* c : moved)
        if (c->alive() && c->isActiveAndEnabled() && !c->destroyRequested() &&
            !c->gameObject()->destroyRequested())
            c->Attach();
}

void Rigidbody2D::CreateBody() {
    if (body_) return;
    PhysicsWorld& world = PhysicsWorld::Get();
    // Must come before native() is used below, since it may replace the whole Box2D world.
    world.StartOverIfEmpty();
    Pose2D pose = Pose2D::Of(*transform());
    b2BodyDef def;
    def.type = BodyTypeOf(bodyType_);
    def.position = engine::ToB2(pose.position);
    def.angle = pose.angle;
    def.linearVelocity = engine::ToB2(pendingVelocity_);
    def.angularVelocity = pendingAngularVelocity_ * Mathf::Deg2Rad;
    def.allowSleep = sleepMode_ != RigidbodySleepMode2D::NeverSleep;
    def.awake = sleepMode_ != RigidbodySleepMode2D::StartAsleep;
    def.bullet = detection_ == CollisionDetectionMode2D::Continuous;
    def.fixedRotation = freezeRotation_;
    def.gravityScale = gravityScale_;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.enabled = simulated_;
    // Lets code that holds only the b2Body find its way back to this component.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world.native().CreateBody(&def);
    // Records the starting pose as already synced, so the first PushTransformIfMoved does not take
    // it for a move.
    syncedPosition_ = transform()->position();
    syncedRotation_ = transform()->rotation();
    syncedChanges_ = transform()->changeCount();
    world.AddBody(this);
}

void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    PhysicsWorld& world = PhysicsWorld::Get();
    // Joints go while body_ is still valid; the pointer is cleared only after Box2D has freed the
    // body and its fixtures.
    world.OnBodyDestroying(this);
    world.RemoveBody(this);
    world.native().DestroyBody(body_);
    body_ = nullptr;
    colliders_.clear();
}

void Rigidbody2D::ApplySettings() {
    if (!body_) return;
    body_->SetType(BodyTypeOf(bodyType_));
    body_->SetGravityScale(gravityScale_);
    body_->SetLinearDamping(drag_);
    body_->SetAngularDamping(angularDrag_);
    body_->SetBullet(detection_ == CollisionDetectionMode2D::Continuous);
    body_->SetSleepingAllowed(sleepMode_ != RigidbodySleepMode2D::NeverSleep);
    // A real change here makes Box2D zero the spin and recompute the mass, so it is requested only
    // when the flag differs.
    if (body_->IsFixedRotation() != freezeRotation_) body_->SetFixedRotation(freezeRotation_);
    if (body_->IsEnabled() != simulated_) body_->SetEnabled(simulated_);
    // Changing the type or fixed rotation makes Box2D derive the mass from the fixtures again,
    // which would lose an explicit mass_ without this call.
    RefreshMass();
}

// Starts from the mass Box2D derives from the fixtures, then, for a dynamic body with explicit
// mass, scales it to mass_. Box2D gives the inertia about the body's origin, so the part due to
// the centre's offset is taken off before scaling and added back after. With mass 2, centre 1 m
// away and I = 3, the central inertia is 3 - 2 = 1; for mass_ = 4 it becomes 2, and md.I is 2 + 4
// = 6.
void Rigidbody2D::RefreshMass() {
    if (!body_) return;
    body_->ResetMassData();
    if (useAutoMass_ || bodyType_ != RigidbodyType2D::Dynamic) return;
    b2MassData md;
    body_->GetMassData(&md);
    float shift = b2Dot(md.center, md.center);
    float centralI = md.I - md.mass * shift;
    // Keep the shape of the inertia, scaled to the new mass; a body without area gets a disc's.
    float newCentral = md.mass > 0.0f ? centralI * (mass_ / md.mass) : 0.5f * mass_ * 0.25f;
    md.mass = mass_;
    md.I = newCentral + mass_ * shift;
    body_->SetMassData(&md);
}

void Rigidbody2D::AttachCollider(Collider2D* c) {
    // Attaching the same collider twice keeps one entry.
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end())
        colliders_.push_back(c);
}

void Rigidbody2D::DetachCollider(Collider2D* c) {
    std::erase(colliders_, c);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    ApplySettings();
}

void Rigidbody2D::setSimulated(bool on) {
    simulated_ = on;
    ApplySettings();
}

float Rigidbody2D::mass() const {
    // Without a body there are no fixtures to derive an automatic mass from, so it reads 0.
    return body_ ? body_->GetMass() : (useAutoMass_ ? 0.0f : mass_);
}

void Rigidbody2D::setMass(float kg) {
    // The lower bound keeps the mass positive for zero or negative input; setting a mass also ends
    // automatic mass.
    mass_ = std::max(kg, 1e-4f);
    useAutoMass_ = false;
    RefreshMass();
}

void Rigidbody2D::setUseAutoMass(bool on) {
    useAutoMass_ = on;
    RefreshMass();
}

float Rigidbody2D::inertia() const {
    // Box2D reports inertia about the body's origin; subtracting mass times squared offset gives
    // it about the centre of mass, for example 6 - 4 * 1 = 2.
    return body_ ? body_->GetInertia() -
                       body_->GetMass() * b2Dot(body_->GetLocalCenter(), body_->GetLocalCenter())
                 : 0.0f;
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    return body_ ? FromB2(body_->GetWorldCenter()) : position();
}

void Rigidbody2D::setGravityScale(float s) {
    gravityScale_ = s;
    if (body_) body_->SetGravityScale(s);
}

void Rigidbody2D::setDrag(float d) {
    drag_ = std::max(d, 0.0f);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::setAngularDrag(float d) {
    angularDrag_ = std::max(d, 0.0f);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::setFreezeRotation(bool on) {
    freezeRotation_ = on;
    ApplySettings();
}

void Rigidbody2D::setCollisionDetectionMode(CollisionDetectionMode2D mode) {
    detection_ = mode;
    if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::setSleepMode(RigidbodySleepMode2D mode) {
    // StartAsleep matters only when CreateBody runs; on a living body this decides just whether it
    // may sleep.
    sleepMode_ = mode;
    if (body_) body_->SetSleepingAllowed(mode != RigidbodySleepMode2D::NeverSleep);
}

Vector2 Rigidbody2D::velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : pendingVelocity_;
}

void Rigidbody2D::setVelocity(Vector2 v) {
    if (!body_) {
        pendingVelocity_ = v;
        return;
    }
    body_->SetLinearVelocity(engine::ToB2(v));
    // Setting zero does not wake a sleeping body.
    if (v.sqrMagnitude() > 0.0f) body_->SetAwake(true);
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : pendingAngularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!body_) {
        pendingAngularVelocity_ = degreesPerSecond;
        return;
    }
    body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
    if (degreesPerSecond != 0.0f) body_->SetAwake(true);
}

Vector2 Rigidbody2D::GetPointVelocity(Vector2 worldPoint) const {
    // Without a body the spin is left out and every point gets the pending linear velocity.
    return body_ ? FromB2(body_->GetLinearVelocityFromWorldPoint(engine::ToB2(worldPoint)))
                 : pendingVelocity_;
}

Vector2 Rigidbody2D::position() const {
    return body_ ? FromB2(body_->GetPosition()) : transform()->position().xy();
}

void Rigidbody2D::setPosition(Vector2 p) {
    if (body_) {
        body_->SetTransform(engine::ToB2(p), body_->GetAngle());
        body_->SetAwake(true);
        WriteTransform();
        return;
    }
    Vector3 old = transform()->position();
    transform()->setPosition({p.x, p.y, old.z});
}

float Rigidbody2D::rotation() const {
    // The body's angle keeps whole turns, so it can read 720 after two turns; the Transform's
    // angle comes from atan2 and stays within -180 to 180.
    return body_ ? body_->GetAngle() * Mathf::Rad2Deg
                 : Pose2D::Of(*transform()).angle * Mathf::Rad2Deg;
}

void Rigidbody2D::setRotation(float degrees) {
    if (body_) {
        body_->SetTransform(body_->GetPosition(), degrees * Mathf::Deg2Rad);
        body_->SetAwake(true);
        WriteTransform();
        return;
    }
    transform()->setRotation(Quaternion::Euler(0.0f, 0.0f, degrees));
}

// Only records the request, and a later call before the step replaces the target. BeginMoves turns
// it into a velocity and EndMoves clears it.
void Rigidbody2D::MovePosition(Vector2 p) {
    move_.position = true;
    move_.target = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    move_.rotation = true;
    move_.targetRadians = degrees * Mathf::Deg2Rad;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    // Unlike a velocity, a force is not kept for later: without a body it is dropped.
    if (!body_) return;
    if (mode == ForceMode2D::Force)
        body_->ApplyForceToCenter(engine::ToB2(force), true);
    else
        body_->ApplyLinearImpulseToCenter(engine::ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Force)
        body_->ApplyForce(engine::ToB2(force), engine::ToB2(worldPoint), true);
    else
        body_->ApplyLinearImpulse(engine::ToB2(force), engine::ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Force)
        body_->ApplyTorque(torque, true);
    else
        body_->ApplyAngularImpulse(torque, true);
}

bool Rigidbody2D::IsSleeping() const {
    return body_ && !body_->IsAwake();
}

void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

namespace {

// Walks the body's contacts for a touching pair with one fixture accepted by each test. Box2D may
// put either fixture first, so both assignments are tried.
bool OtherFixtureMatches(const b2Body* body, const std::function<bool(const b2Fixture*)>& mine,
                         const std::function<bool(const b2Fixture*)>& other) {
    for (const b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        // Box2D keeps a contact as soon as the bounding boxes overlap, so the shapes may still be
        // apart.
        if (!c->IsTouching()) continue;
        const b2Fixture* fa = c->GetFixtureA();
        const b2Fixture* fb = c->GetFixtureB();
        if ((mine(fa) && other(fb)) || (mine(fb) && other(fa))) return true;
    }
    return false;
}

}  // namespace

bool Rigidbody2D::IsTouching(const Collider2D* collider) const {
    if (!body_ || !collider) return false;
    return OtherFixtureMatches(
        body_, [this](const b2Fixture* f) { return f->GetBody() == body_; },
        [collider](const b2Fixture* f) {
            const FixtureLinkData* l = LinkOf(f);
            return l && l->collider == collider;
        });
}

bool Rigidbody2D::IsTouchingLayers(int layerMask, bool includeTriggers) const {
    if (!body_) return false;
    return OtherFixtureMatches(
        body_,
        [this, includeTriggers](const b2Fixture* f) {
            return f->GetBody() == body_ && (includeTriggers || !f->IsSensor());
        },
        [this, layerMask, includeTriggers](const b2Fixture* f) {
            const FixtureLinkData* l = LinkOf(f);
            // The mask has one bit per layer: 6 matches layers 1 and 2. Without includeTriggers a
            // sensor on either side rules the contact out.
            return f->GetBody() != body_ && l && (includeTriggers || !f->IsSensor()) &&
                   (layerMask & (1 << CurrentLayer(*l))) != 0;
        });
}

void Rigidbody2D::PushTransformIfMoved() {
    if (!body_) return;
    Transform* t = transform();
    // The change count is a cheap first test; the poses are compared only when something touched
    // the Transform.
    if (t->changeCount() == syncedChanges_) return;
    Vector3 p = t->position();
    Quaternion q = t->rotation();
    syncedChanges_ = t->changeCount();
    if (p == syncedPosition_ && q == syncedRotation_) return;
    float angle = body_->GetAngle();
    // Keeps the turn count: a body at 370 degrees whose Transform is turned to 20 goes to 380, not
    // back to 20. If only the position changed, the body's own angle stays as it is.
    if (!(q == syncedRotation_)) angle = Pose2D::NearestAngle(Pose2D::AngleOf(q), angle);
    body_->SetTransform(b2Vec2(p.x, p.y), angle);
    body_->SetAwake(true);
    syncedPosition_ = p;
    syncedRotation_ = q;
}

void Rigidbody2D::BeginMoves(float dt) {
    if (!body_ || !(move_.position || move_.rotation)) return;
    moveSavedVelocity_ = FromB2(body_->GetLinearVelocity());
    moveSavedAngular_ = body_->GetAngularVelocity();
    // The speed that covers the distance in one step, so the body travels there and meets contacts
    // on the way: 0.1 m in 1/60 s gives 6 m/s. dt must not be zero.
    if (move_.position)
        body_->SetLinearVelocity(engine::ToB2((move_.target - FromB2(body_->GetPosition())) / dt));
    // The difference is not wrapped: going from 10 to 350 degrees turns 340 forwards, not 20 back.
    if (move_.rotation) body_->SetAngularVelocity((move_.targetRadians - body_->GetAngle()) / dt);
    body_->SetAwake(true);
}

void Rigidbody2D::EndMoves() {
    if (!body_ || !(move_.position || move_.rotation)) return;
    // Land exactly on the target and carry on as before the move.
    b2Vec2 p = move_.position ? engine::ToB2(move_.target) : body_->GetPosition();
    float a = move_.rotation ? move_.targetRadians : body_->GetAngle();
    body_->SetTransform(p, a);
    // Nothing slows a kinematic body, so without this it would keep going at the speed BeginMoves
    // gave it.
    if (bodyType_ == RigidbodyType2D::Kinematic) {
        body_->SetLinearVelocity(engine::ToB2(moveSavedVelocity_));
        body_->SetAngularVelocity(moveSavedAngular_);
    }
    // Clears both requests, so a move lasts one step.
    move_ = {};
}

namespace {

// Quaternion::Euler(0, 0, degrees) to the bit, without working out the two turns of nothing.
Quaternion TurnAboutZ(float degrees) {
    // Worked out once, as only the z turn differs between calls.
    static const Quaternion noTurns =
        Quaternion::AngleAxis(0.0f, Vector3::up()) * Quaternion::AngleAxis(0.0f, Vector3::right());
    return noTurns * Quaternion::AngleAxis(degrees, Vector3::forward());
}

}  // namespace

void Rigidbody2D::WriteTransform() {
    if (!body_ || bodyType_ == RigidbodyType2D::Static) return;
    Transform* t = transform();
    b2Vec2 p = body_->GetPosition();
    float angle = body_->GetAngle();
    // A body at rest since the last write leaves its Transform alone.
    if (FromB2(p) == writtenPosition_ && angle == writtenAngle_ &&
        (t->changeCount() == syncedChanges_ ||
         (t->position() == syncedPosition_ && t->rotation() == syncedRotation_)))
        return;
    writtenPosition_ = FromB2(p);
    writtenAngle_ = angle;
    // The body has no depth, so the Transform's own z is carried through.
    float z = t->position().z;
    t->SetPositionAndRotation({p.x, p.y, z}, TurnAboutZ(angle * Mathf::Rad2Deg));
    // Read back from the Transform rather than taken from the body, so PushTransformIfMoved later
    // compares the Transform with its own values.
    syncedPosition_ = t->position();
    syncedRotation_ = t->rotation();
    syncedChanges_ = t->changeCount();
}

}  // namespace engine
