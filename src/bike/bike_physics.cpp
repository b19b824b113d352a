/*
 * Turns held controls into motor, brake and torque on a bike made of physics bodies, and keeps a
 * rider's outfit posed on its ragdoll. The built bodies and joints live in parts_, which is null
 * until Setup has run, so code that needs them checks it first. While the component is enabled, a
 * listener runs before each physics step: it reads the controls, then sets the wheel joints, then
 * turns the chassis. Frames read the controls again for the dust, and after that copy the
 * ragdoll's poses onto the outfit's bones.
 */
#include "bike/bike_physics.h"

#include <algorithm>
#include <cmath>

#include "bike/detail/bike_builder.h"
#include "engine/game_object.h"
#include "engine/graphics/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joints2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"

namespace bike {

using engine::Rigidbody2D;
using engine::RigidbodyType2D;

namespace {

// Starts from all 32 bits and clears one per excluded layer, so any other layer counts as ground
// without being listed here.
int DefaultGroundMask() {
    using engine::LayerMask;
    unsigned all = ~0u;
    all &= ~(1u << LayerMask::kPlayer);
    all &= ~(1u << LayerMask::kBike);
    all &= ~(1u << LayerMask::kTrigger);
    return static_cast<int>(all);
}

void Stop(Rigidbody2D* rb) {
    rb->setVelocity({});
    rb->setAngularVelocity(0.0f);
}

}  // namespace

BikePhysics::BikePhysics() : groundMask(DefaultGroundMask()) {}
BikePhysics::~BikePhysics() = default;

// On a rebuild the old bodies, rider root and dust must go before parts_ is reset, since
// AllBodies() and riderRoot are reached through it. Pausing, holding and bodiesDynamic_ are left
// as they were and so carry over to the new bike.
void BikePhysics::Setup(const BikeTuning& tuning, const BikeLook& look) {
    if (parts_) {
        // A rebuild replaces the bodies at once so old and new never meet.
        for (engine::Rigidbody2D* rb : AllBodies())
            engine::Object::DestroyImmediate(rb->gameObject());
        if (parts_->riderRoot && parts_->riderRoot->alive())
            engine::Object::DestroyImmediate(parts_->riderRoot);
        if (engine::ParticleSystem* d = dust_.get())
            engine::Object::DestroyImmediate(d->gameObject());
        parts_.reset();
    }
    tuning_ = tuning;
    parts_ = std::make_unique<detail::BikeParts>(detail::BuildBike(*gameObject(), tuning_));
    visuals_ = detail::AddBikeVisuals(*parts_, tuning_, look);
    MakeDust();
    detached_ = false;
    // These are plain pointers to bones of the outfit worn before; emptied, FollowBones skips them
    // until DressRider binds new ones.
    boundBones_ = {};
    // Mode -1 equals none of the modes DriveWheels makes, so the first step sets the new joints
    // even if the controls have not changed.
    lastDrive_ = {};
    // New bodies take on a hold or freeze that was asked for earlier, even before the first Setup.
    ApplyBodyTypes();
}

void BikePhysics::Start() {
    if (!parts_) Setup(tuning_);
}

void BikePhysics::OnEnable() {
    stepListener_ = engine::Physics2D::beforeStep().Add([this](float dt) { BeforeStep(dt); }, this);
}

void BikePhysics::OnDisable() {
    engine::Physics2D::beforeStep().Remove(stepListener_);
    stepListener_ = 0;
}

void BikePhysics::OnDestroy() {
    parts_.reset();
}

// ---- Controls ----

void BikePhysics::Update() {
    // Comes first because the spray depends on the gas just read.
    ReadControls();
    UpdateDust();
}

// The emitter hangs on this object, not on the wheel, so UpdateDust moves it to the rear wheel
// each frame. It starts with a rate of 0 and emits nothing until then.
void BikePhysics::MakeDust() {
    auto* g = engine::GameObject::Create("Dust", transform());
    auto* ps = g->AddComponent<engine::ParticleSystem>();
    // Sprayed as the frames come: its own randomness keeps it out of the game's draws.
    ps->UseOwnRandom(0xB1CEu);
    engine::ParticleSettings& s = ps->settings;
    s.startLifetime = {0.35f, 0.7f};
    s.startSpeed = {1.5f, 3.5f};
    s.startSize = {0.08f, 0.18f};
    s.direction = engine::Vector3{-1.0f, 0.7f, 0.0f}.normalized();
    s.spreadAngle = 40.0f;
    s.gravityModifier = 0.6f;
    s.drag = 1.5f;
    s.sizeOverLifetime = {1.0f, 1.8f};
    s.startColor = engine::Color::FromHex(0x8A6A48u);
    // Nearly the same brown as the start colour (0x8A / 255 is about 0.54) with alpha 0, so a puff
    // fades out without changing hue.
    s.endColor = engine::Color(0.54f, 0.42f, 0.28f, 0.0f);
    s.rateOverTime = 0.0f;
    s.maxParticles = 120;
    dust_ = ps;
}

void BikePhysics::UpdateDust() {
    engine::ParticleSystem* ps = dust_.get();
    if (!ps || !parts_) return;
    if (paused_) {
        if (!ps->isPaused()) ps->Pause();
        return;
    }
    if (ps->isPaused() || !ps->isPlaying()) ps->Play();
    Rigidbody2D* rear = parts_->rearWheel;
    bool spraying = controls_.gas && WheelOnGround(rear);
    // Only the rate drops to 0 when the spray ends; the system plays on, so particles already in
    // the air finish their flight.
    ps->settings.rateOverTime = spraying ? 45.0f : 0.0f;
    // Low on the wheel but above its lowest point: with a radius of 0.4 the dust starts 0.32 below
    // the axle.
    engine::Vector2 at = rear->position() - engine::Vector2{0.0f, tuning_.wheelRadius * 0.8f};
    ps->transform()->setPosition({at.x, at.y, -0.3f});
}

void BikePhysics::ReadControls() {
    BikeControls c;
    // Returning here skips the touch source and the automatic flags, and keeps the brake held by
    // the pause from counting as first input.
    if (paused_) {
        c.brake = true;
        controls_ = c;
        return;
    }
    if (touch_) {
        c.gas = touch_->GasPressed();
        c.brake = touch_->BrakePressed();
        c.rotateCounterClockwise = touch_->RotateCounterClockwisePressed();
        c.rotateClockwise = touch_->RotateClockwisePressed();
    }
    c.brake = c.brake || automaticBrake;
    c.rotateCounterClockwise = c.rotateCounterClockwise || automaticRotateCounterClockwise;
    c.rotateClockwise = c.rotateClockwise || automaticRotateClockwise;
    // Tested after the automatic flags are merged in, so they count as first input just as touches
    // do.
    if (!firstInput_ && c.any()) firstInput_ = true;
    controls_ = c;
}

// The controls and dust are brought up to date before the event is raised, so listeners already
// see the paused state. The wheel joints follow at the next physics step.
void BikePhysics::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    ReadControls();
    UpdateDust();
    onPausedChanged_.Invoke(paused_);
}

void BikePhysics::BeforeStep(float /*dt*/) {
    if (!parts_ || !isActiveAndEnabled()) return;
    // Read per step, not per frame: a frame may take no step or several, and a recorded run
    // gives each step its own controls.
    ReadControls();
    DriveWheels();
    Rotate();
}

// Brake wins over gas when both are held. The multipliers are part of the compared state, so
// changing one while driving sets the motor again.
void BikePhysics::DriveWheels() {
    detail::BikeParts& p = *parts_;
    bool braking = controls_.brake;
    bool driving = controls_.gas && !braking;
    Drive drive{driving ? 1 : (braking ? 2 : 0), motorMultiplier, speedMultiplier};
    // Touch the joints only on a change: setting them wakes the bodies, and a bike left
    // alone should be able to fall asleep.
    if (drive == lastDrive_) return;
    lastDrive_ = drive;
    if (driving) {
        // Ground speed becomes wheel spin in degrees per second: 20 m/s on a 0.4 m wheel is 50
        // rad/s, so the motor aims at about -2865. A negative multiplier counts as 0 and cannot
        // drive the bike backwards.
        float top = tuning_.topSpeed * std::max(speedMultiplier, 0.0f);
        // Clockwise wheel spin drives the bike forwards (+x of the bike).
        p.rearAxle->setMotor({-top / tuning_.wheelRadius * engine::Mathf::Rad2Deg,
                              tuning_.motorTorque * std::max(motorMultiplier, 0.0f)});
        p.rearAxle->setUseMotor(true);
        // Releases a front brake that may still be on from the mode before.
        p.frontAxle->setUseMotor(false);
        return;
    }
    for (engine::WheelJoint2D* axle : {p.rearAxle, p.frontAxle}) {
        if (braking) {
            float share = axle == p.frontAxle ? tuning_.frontBrakeShare : 1.0f;
            // Braking is a motor aiming at zero spin with limited torque: by default 300 at the
            // rear and 300 x 0.5 = 150 at the front.
            axle->setMotor({0.0f, tuning_.brakeTorque * share});
            axle->setUseMotor(true);
        } else {
            axle->setUseMotor(false);
        }
    }
}

void BikePhysics::Rotate() {
    float input = (controls_.rotateCounterClockwise ? 1.0f : 0.0f) -
                  (controls_.rotateClockwise ? 1.0f : 0.0f);
    // Both directions held give 1 - 1 = 0 and cancel out.
    if (input == 0.0f) return;
    Rigidbody2D* chassis = parts_->chassis;
    if (!InAir()) {
        chassis->AddTorque(input * tuning_.leanTorque);
        return;
    }
    // In the air the torque spins the bike up to its spin speed, and no further.
    float spin = chassis->angularVelocity() * input;
    // Spin is measured along the wanted direction, so only torque that would add to it is cut off.
    // With a limit of 320, a bike turning at 330 gets no more torque that way, but full torque the
    // other way, where its spin counts as -330.
    if (spin < tuning_.maxSpinSpeed) chassis->AddTorque(input * tuning_.airTorque);
}

// ---- Body states ----

void BikePhysics::ApplyBodyTypes() {
    if (!parts_) return;
    auto set = [](Rigidbody2D* rb, bool kinematic) {
        RigidbodyType2D want = kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
        // A body already of the wanted type is left untouched, velocity included.
        if (rb->bodyType() == want) return;
        rb->setBodyType(want);
        if (kinematic) Stop(rb);
    };
    // The bike's bodies move only when they are dynamic and not held; the rider's ignore the hold.
    for (Rigidbody2D* rb : parts_->bikeBodies())
        set(rb, !bodiesDynamic_ || holding_);
    for (Rigidbody2D* rb : parts_->rider)
        set(rb, !bodiesDynamic_);
}

void BikePhysics::SetBodiesDynamic(bool dynamic) {
    bodiesDynamic_ = dynamic;
    ApplyBodyTypes();
}

// Stops the bodies itself because ApplyBodyTypes passes over those already kinematic. Letting go
// makes them dynamic only if bodiesDynamic_ is also true.
void BikePhysics::SetHoldBike(bool hold) {
    holding_ = hold;
    if (hold && parts_)
        for (Rigidbody2D* rb : parts_->bikeBodies())
            Stop(rb);
    ApplyBodyTypes();
}

// The holds are switched off, not destroyed, so RiderHolds() still lists them. Only Setup, with a
// new set of parts, attaches the rider again.
void BikePhysics::DetachRider() {
    if (!parts_ || detached_) return;
    detached_ = true;
    for (engine::HingeJoint2D* hold : parts_->holds)
        hold->setEnabled(false);
}

void BikePhysics::ApplyImpulse(engine::Vector2 impulse) {
    if (parts_) parts_->chassis->AddForce(impulse, engine::ForceMode2D::Impulse);
}

// Scaling by mass makes f an acceleration: with f = 0, a 70 kg chassis gets 29.81 x 70, about 2087
// N. The wheels and rider get no lift of their own and still weigh on it.
void BikePhysics::ApplyContinuousLift(float f) {
    if (!parts_) return;
    Rigidbody2D* chassis = parts_->chassis;
    chassis->AddForce({0.0f, (f + kLiftBase) * chassis->mass()}, engine::ForceMode2D::Force);
}

// ---- Queries ----

engine::Vector2 BikePhysics::Position() const {
    return parts_ ? parts_->chassis->position() : transform()->position().xy();
}

bool BikePhysics::WheelOnGround(const Rigidbody2D* wheel) const {
    return wheel->IsTouchingLayers(groundMask, false);
}

bool BikePhysics::InAir() const {
    // An unbuilt bike counts as grounded. One touching wheel is enough to end the air state, and
    // with it the spin limit in Rotate.
    if (!parts_) return false;
    return !WheelOnGround(parts_->rearWheel) && !WheelOnGround(parts_->frontWheel);
}

float BikePhysics::Speed() const {
    return parts_ ? parts_->chassis->velocity().magnitude() : 0.0f;
}

// Reports the control, not the motor: with gas and brake both held this is 1 although the motor is
// not driving.
float BikePhysics::Accelerating() const {
    return controls_.gas ? 1.0f : 0.0f;
}

engine::Rigidbody2D* BikePhysics::mainBody() const {
    return parts_ ? parts_->chassis : nullptr;
}
engine::Rigidbody2D* BikePhysics::rearWheel() const {
    return parts_ ? parts_->rearWheel : nullptr;
}
engine::Rigidbody2D* BikePhysics::frontWheel() const {
    return parts_ ? parts_->frontWheel : nullptr;
}
engine::Rigidbody2D* BikePhysics::riderPart(RiderPart part) const {
    return parts_ ? parts_->part(part) : nullptr;
}
engine::Rigidbody2D* BikePhysics::riderTorso() const {
    return riderPart(RiderPart::Torso);
}
engine::Rigidbody2D* BikePhysics::riderHead() const {
    return riderPart(RiderPart::Head);
}
engine::WheelJoint2D* BikePhysics::rearAxle() const {
    return parts_ ? parts_->rearAxle : nullptr;
}
engine::WheelJoint2D* BikePhysics::frontAxle() const {
    return parts_ ? parts_->frontAxle : nullptr;
}

bool BikePhysics::IsCrashBody(const engine::Rigidbody2D* body) const {
    // The null check matters before Setup, when head and torso are null too and a null body would
    // match them.
    return body && (body == riderHead() || body == riderTorso());
}

bool BikePhysics::IsCrashCollider(const engine::Collider2D* collider) const {
    return collider && IsCrashBody(collider->attachedRigidbody());
}

std::vector<engine::Rigidbody2D*> BikePhysics::AllBodies() const {
    if (!parts_) return {};
    std::vector<Rigidbody2D*> all = parts_->bikeBodies();
    all.insert(all.end(), parts_->rider.begin(), parts_->rider.end());
    return all;
}

std::vector<engine::HingeJoint2D*> BikePhysics::RiderJoints() const {
    return parts_ ? parts_->riderJoints : std::vector<engine::HingeJoint2D*>{};
}

std::vector<engine::HingeJoint2D*> BikePhysics::RiderHolds() const {
    return parts_ ? parts_->holds : std::vector<engine::HingeJoint2D*>{};
}

// ---- Rider's look ----

engine::Transform* BikePhysics::riderModelAnchor() const {
    return parts_ ? parts_->riderModelAnchor : nullptr;
}

// Builds the bike first if needed, in the default look, because the outfit hangs from an anchor
// among its parts. The old outfit is destroyed before the new one is made, so a null result leaves
// the rider undressed.
engine::GameObject* BikePhysics::DressRider(const engine::ObjectTemplate& riderTemplate) {
    if (!parts_) Setup(tuning_);
    if (engine::GameObject* old = outfit_.get()) engine::Object::DestroyImmediate(old);
    boundBones_ = {};
    engine::GameObject* outfit = riderTemplate.Instantiate(parts_->riderModelAnchor);
    if (!outfit) return nullptr;
    outfit->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
    outfit->transform()->setLocalRotation(engine::Quaternion::identity());
    outfit_ = outfit;
    // Without a RiderBoneSet the bones stay null, and the outfit simply moves with its anchor.
    if (auto* set = outfit->GetComponentInChildren<RiderBoneSet>(true)) boundBones_ = set->bones;
    // Poses the outfit at once, so it does not wait for the next LateUpdate.
    FollowBones();
    return outfit;
}

void BikePhysics::LateUpdate() {
    FollowBones();
}

// Bone i takes the world pose of rider body i, so both arrays must keep the same part order.
// Checking outfit_ first keeps the plain bone pointers from being used once the outfit is gone.
void BikePhysics::FollowBones() {
    if (!parts_ || !outfit_) return;
    for (int i = 0; i < kRiderPartCount; ++i) {
        engine::Transform* bone = boundBones_[static_cast<size_t>(i)];
        Rigidbody2D* body = parts_->rider[static_cast<size_t>(i)];
        if (!bone || !body) continue;
        engine::Transform* src = body->transform();
        bone->SetPositionAndRotation(src->position(), src->rotation());
    }
}

}  // namespace bike
