/*
 * Keeps a Box2D joint alive only while its component is enabled and the bodies it needs exist.
 * Enabling registers the joint with PhysicsWorld and tries to build it; the world tries again when
 * a body appears and calls CheckBreak after each step. Setters that affect creation remake the
 * joint.
 */
#include "engine/physics/joint2d.h"

#include <box2d/box2d.h>

#include "engine/game_object.h"
#include "engine/physics/detail/box2d_convert.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

Joint2D::Joint2D() = default;
Joint2D::~Joint2D() = default;

Rigidbody2D* Joint2D::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponent<Rigidbody2D>() : nullptr;
}

void Joint2D::setConnectedBody(Rigidbody2D* body) {
    connected_ = body;
    // Tests for enabled rather than joint_, since a joint that was waiting for its old body may be
    // buildable with the new one.
    if (isActiveAndEnabled()) Rebuild();
}

void Joint2D::setAnchor(Vector2 a) {
    anchor_ = a;
    if (joint_) Rebuild();
}

void Joint2D::setConnectedAnchor(Vector2 a) {
    connectedAnchor_ = a;
    // Otherwise the next Build would overwrite the given anchor.
    autoConnectedAnchor_ = false;
    if (joint_) Rebuild();
}

void Joint2D::setEnableCollision(bool on) {
    enableCollision_ = on;
    if (joint_) Rebuild();
}

Vector2 Joint2D::reactionForce() const {
    return joint_ ? FromB2(joint_->GetReactionForce(invDt_)) : Vector2{};
}

float Joint2D::reactionTorque() const {
    return joint_ ? joint_->GetReactionTorque(invDt_) : 0.0f;
}

float Joint2D::lastStepRate() const {
    return invDt_;
}

void Joint2D::OnEnable() {
    // Registered before Build, so that a joint still lacking a body is found by OnBodyCreated
    // later.
    PhysicsWorld::Get().AddJoint(this);
    Build();
}

void Joint2D::OnDisable() {
    Teardown();
    PhysicsWorld::Get().RemoveJoint(this);
}

void Joint2D::Rebuild() {
    Teardown();
    if (isActiveAndEnabled()) Build();
}

Vector2 Joint2D::WorldAnchorA() const {
    Rigidbody2D* own = attachedRigidbody();
    return own && own->body_ ? FromB2(own->body_->GetWorldPoint(ToB2(anchor_))) : anchor_;
}

Vector2 Joint2D::WorldAnchorB() const {
    Rigidbody2D* other = connected_.get();
    if (other && other->body_) return FromB2(other->body_->GetWorldPoint(ToB2(connectedAnchor_)));
    return connectedAnchor_;
}

void Joint2D::Build() {
    if (joint_) return;
    Rigidbody2D* own = attachedRigidbody();
    if (!own || !own->body_) return;
    PhysicsWorld& world = PhysicsWorld::Get();
    Rigidbody2D* other = connected_.get();
    if (other && !other->body_) return;
    b2Body* a = own->body_;
    b2Body* b = other ? other->body_ : world.groundBody();
    if (a == b) return;
    // An anchor (1, 0) on an unrotated body at (2, 3) is world point (3, 3); for an unrotated
    // connected body at (3, 0) that becomes (0, 3).
    if (autoConnectedAnchor_) {
        b2Vec2 worldAnchor = a->GetWorldPoint(ToB2(anchor_));
        connectedAnchor_ = other ? FromB2(b->GetLocalPoint(worldAnchor)) : FromB2(worldAnchor);
    }
    joint_ = CreateNative(world.native(), a, b);
    if (joint_) {
        joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
        ApplySettings();
    }
}

void Joint2D::Teardown() {
    if (!joint_) return;
    PhysicsWorld::Get().native().DestroyJoint(joint_);
    joint_ = nullptr;
}

void Joint2D::CheckBreak(float invDt) {
    // Stored even when nothing is built, as reactionForce and reactionTorque need the rate to turn
    // impulses into forces.
    invDt_ = invDt;
    if (!joint_) return;
    bool forceBreaks = breakForce_ < std::numeric_limits<float>::infinity() &&
                       joint_->GetReactionForce(invDt).Length() > breakForce_;
    bool torqueBreaks = breakTorque_ < std::numeric_limits<float>::infinity() &&
                        std::fabs(joint_->GetReactionTorque(invDt)) > breakTorque_;
    if (!forceBreaks && !torqueBreaks) return;
    // Disabled before the event, so onBreak handlers find the joint already torn down.
    setEnabled(false);
    onBreak_.Invoke(this);
}

}  // namespace engine
