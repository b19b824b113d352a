/*
 * Turns joint settings held in degrees, hertz and metres into Box2D joints and keeps a live joint
 * in step with them. Each CreateNative fills a Box2D definition with what is fixed at creation,
 * such as anchors, axis and reference angle, while the ApplySettings overrides write springs,
 * limits and motors onto the existing joint. Setters store the value first, then apply it or,
 * where it is part of the definition, rebuild. Settings can therefore be made before a native
 * joint exists, and joint readings are 0 until there is one.
 */
#include "engine/physics/joints2d.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/math/mathf.h"
#include "engine/physics/detail/box2d_convert.h"

namespace engine {

namespace {

// Angles run counter-clockwise from +x: 0 gives (1, 0) and 90 gives (0, 1), up to rounding.
b2Vec2 Direction(float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r)};
}

// A template because Box2D's base definition has no anchor fields; each joint type's definition
// declares its own under the same names.
template <class Def>
void FillBase(Def& def, b2Body* a, b2Body* b, Vector2 anchorA, Vector2 anchorB, bool collide) {
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = ToB2(anchorA);
    def.localAnchorB = ToB2(anchorB);
    def.collideConnected = collide;
}

}  // namespace

// ---- Wheel ----

void WheelJoint2D::setSuspension(const JointSuspension2D& s) {
    // Box2D has no setter for a wheel joint's axis, so a changed angle needs a new joint;
    // frequency and damping can go to the live one.
    bool axisChanged = s.angle != suspension_.angle;
    suspension_ = s;
    if (axisChanged && isBuilt())
        Rebuild();
    else
        ApplySettings();
}

void WheelJoint2D::setUseLimits(bool on) {
    useLimits_ = on;
    ApplySettings();
}

void WheelJoint2D::setLimits(const JointTranslationLimits2D& l) {
    limits_ = l;
    ApplySettings();
}

void WheelJoint2D::setUseMotor(bool on) {
    useMotor_ = on;
    ApplySettings();
}

void WheelJoint2D::setMotor(const JointMotor2D& m) {
    motor_ = m;
    ApplySettings();
}

b2Joint* WheelJoint2D::CreateNative(b2World& world, b2Body* a, b2Body* b) {
    b2WheelJointDef def;
    FillBase(def, a, b, anchor(), connectedAnchor(), enableCollision());
    // The world direction is expressed in body A's frame, so the axis turns with A from then on.
    // With A at 30 degrees and an angle of 90, the local axis points at 60.
    def.localAxisA = a->GetLocalVector(Direction(suspension_.angle));
    return world.CreateJoint(&def);
}

void WheelJoint2D::ApplySettings() {
    auto* j = static_cast<b2WheelJoint*>(native());
    if (!j) return;
    // The sprung mass is the body carrying the joint (or the other when that one is fixed).
    float mass =
        j->GetBodyA()->GetMass() > 0.0f ? j->GetBodyA()->GetMass() : j->GetBodyB()->GetMass();
    // Spring formulas: stiffness = m * omega^2 and damping = 2 * m * ratio * omega. With mass 10,
    // frequency 2 and ratio 0.7, omega is about 12.57, stiffness about 1579 and damping about 176.
    float omega = 2.0f * Mathf::PI * suspension_.frequency;
    float stiffness = mass * omega * omega;
    float damping = 2.0f * mass * suspension_.dampingRatio * omega;
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
    j->EnableLimit(useLimits_);
    // Box2D asserts lower <= upper, so limits given the wrong way round are swapped here; limits_
    // itself stays as it was set.
    j->SetLimits(std::min(limits_.min, limits_.max), std::max(limits_.min, limits_.max));
    j->EnableMotor(useMotor_);
    j->SetMotorSpeed(motor_.motorSpeed * Mathf::Deg2Rad);
    j->SetMaxMotorTorque(motor_.maxMotorTorque);
    // Box2D does not wake bodies when stiffness or damping changes; sleeping ones would not react
    // to the new spring until something else woke them.
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
}

float WheelJoint2D::jointTranslation() const {
    auto* j = static_cast<b2WheelJoint*>(native());
    return j ? j->GetJointTranslation() : 0.0f;
}

float WheelJoint2D::jointSpeed() const {
    auto* j = static_cast<b2WheelJoint*>(native());
    return j ? j->GetJointAngularSpeed() * Mathf::Rad2Deg : 0.0f;
}

// ---- Hinge ----

void HingeJoint2D::setUseLimits(bool on) {
    useLimits_ = on;
    ApplySettings();
}

void HingeJoint2D::setLimits(const JointAngleLimits2D& l) {
    limits_ = l;
    ApplySettings();
}

void HingeJoint2D::setUseMotor(bool on) {
    useMotor_ = on;
    ApplySettings();
}

void HingeJoint2D::setMotor(const JointMotor2D& m) {
    motor_ = m;
    ApplySettings();
}

b2Joint* HingeJoint2D::CreateNative(b2World& world, b2Body* a, b2Body* b) {
    b2RevoluteJointDef def;
    FillBase(def, a, b, anchor(), connectedAnchor(), enableCollision());
    // Makes the present relative rotation the zero of the joint: with A at 10 degrees and B at 40
    // the reference is 30, and jointAngle starts at 0. The limits count from there.
    def.referenceAngle = b->GetAngle() - a->GetAngle();
    return world.CreateJoint(&def);
}

void HingeJoint2D::ApplySettings() {
    auto* j = static_cast<b2RevoluteJoint*>(native());
    if (!j) return;
    // Ordered first, then converted: min 45 and max -45 give lo of about -0.785 and hi of about
    // 0.785 radians.
    float lo = std::min(limits_.min, limits_.max) * Mathf::Deg2Rad;
    float hi = std::max(limits_.min, limits_.max) * Mathf::Deg2Rad;
    j->EnableLimit(useLimits_);
    j->SetLimits(lo, hi);
    j->EnableMotor(useMotor_);
    j->SetMotorSpeed(motor_.motorSpeed * Mathf::Deg2Rad);
    j->SetMaxMotorTorque(motor_.maxMotorTorque);
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
}

float HingeJoint2D::jointAngle() const {
    auto* j = static_cast<b2RevoluteJoint*>(native());
    return j ? j->GetJointAngle() * Mathf::Rad2Deg : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    auto* j = static_cast<b2RevoluteJoint*>(native());
    return j ? j->GetJointSpeed() * Mathf::Rad2Deg : 0.0f;
}

// ---- Distance ----

void DistanceJoint2D::setDistance(float d) {
    // Zero and negative lengths become 0.005. Auto distance has to go off as well, or CreateNative
    // would overwrite this value with the measured one.
    distance_ = std::max(d, 0.005f);
    autoDistance_ = false;
    if (isBuilt()) Rebuild();
}

void DistanceJoint2D::setMaxDistanceOnly(bool on) {
    maxOnly_ = on;
    // The rod or rope choice takes effect through minLength in CreateNative, so a live joint has
    // to be made again.
    if (isBuilt()) Rebuild();
}

b2Joint* DistanceJoint2D::CreateNative(b2World& world, b2Body* a, b2Body* b) {
    // While auto distance is on, each creation measures the gap afresh and stores it, so
    // distance() reports it too. Anchors at (0, 0) and (3, 4) give 5.
    if (autoDistance_) distance_ = std::max((WorldAnchorB() - WorldAnchorA()).magnitude(), 0.005f);
    b2DistanceJointDef def;
    FillBase(def, a, b, anchor(), connectedAnchor(), enableCollision());
    def.length = distance_;
    def.maxLength = distance_;
    // Equal minimum and maximum make a rod. A minimum of 0 leaves the anchors free to approach,
    // and with zero stiffness nothing pulls them back out to length.
    def.minLength = maxOnly_ ? 0.0f : distance_;
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    return world.CreateJoint(&def);
}

float DistanceJoint2D::currentDistance() const {
    auto* j = static_cast<b2DistanceJoint*>(native());
    return j ? j->GetCurrentLength() : 0.0f;
}

// ---- Fixed ----

void FixedJoint2D::setFrequency(float hz) {
    // Negative values become 0, which CreateNative takes as rigid.
    frequency_ = std::max(hz, 0.0f);
    if (isBuilt()) Rebuild();
}

void FixedJoint2D::setDampingRatio(float r) {
    dampingRatio_ = std::max(r, 0.0f);
    if (isBuilt()) Rebuild();
}

b2Joint* FixedJoint2D::CreateNative(b2World& world, b2Body* a, b2Body* b) {
    b2WeldJointDef def;
    FillBase(def, a, b, anchor(), connectedAnchor(), enableCollision());
    // The definition's default reference is 0, which would make the weld turn B to A's angle
    // instead of holding the current pose.
    def.referenceAngle = b->GetAngle() - a->GetAngle();
    // The helper derives stiffness and damping from the bodies' rotational inertia. At frequency 0
    // the definition keeps its zero stiffness, which Box2D solves as a rigid weld.
    if (frequency_ > 0.0f)
        b2AngularStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, a, b);
    return world.CreateJoint(&def);
}

// ---- Slider ----

void SliderJoint2D::setAngle(float degrees) {
    angle_ = degrees;
    if (isBuilt()) Rebuild();
}

void SliderJoint2D::setUseLimits(bool on) {
    useLimits_ = on;
    ApplySettings();
}

void SliderJoint2D::setLimits(const JointTranslationLimits2D& l) {
    limits_ = l;
    ApplySettings();
}

void SliderJoint2D::setUseMotor(bool on) {
    useMotor_ = on;
    ApplySettings();
}

void SliderJoint2D::setMotor(const JointMotor2D& m) {
    motor_ = m;
    ApplySettings();
}

b2Joint* SliderJoint2D::CreateNative(b2World& world, b2Body* a, b2Body* b) {
    b2PrismaticJointDef def;
    FillBase(def, a, b, anchor(), connectedAnchor(), enableCollision());
    // As with the wheel, a world direction fixed into A's frame at creation; this is why setAngle
    // rebuilds.
    def.localAxisA = a->GetLocalVector(Direction(angle_));
    def.referenceAngle = b->GetAngle() - a->GetAngle();
    return world.CreateJoint(&def);
}

void SliderJoint2D::ApplySettings() {
    auto* j = static_cast<b2PrismaticJoint*>(native());
    if (!j) return;
    j->EnableLimit(useLimits_);
    j->SetLimits(std::min(limits_.min, limits_.max), std::max(limits_.min, limits_.max));
    j->EnableMotor(useMotor_);
    // The motor is linear, so the speed goes through without the degree conversion used for hinge
    // and wheel, and maxMotorTorque acts as a force.
    j->SetMotorSpeed(motor_.motorSpeed);
    j->SetMaxMotorForce(motor_.maxMotorTorque);
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
}

float SliderJoint2D::jointTranslation() const {
    auto* j = static_cast<b2PrismaticJoint*>(native());
    return j ? j->GetJointTranslation() : 0.0f;
}

}  // namespace engine
