#pragma once
// The bike and its ragdoll rider as one component, driven by the race controller.
//
// Setup() builds, under this object and posed by its Transform: a chassis, two wheels on
// sprung, damped, limited wheel joints (rear-wheel motor, brakes on both) and a rider of six
// parts on limited hinges, held to the bike at seat, hand and foot. Chassis and wheels are on
// the "Bike" layer tagged "bike"; the rider's parts on "Player" tagged "Player".
//
// Before each physics step the controls are read from the touch source and the automatic
// flags and drive the motor, brakes and rotation (each frame too, for what is shown). The physics
// world steps at the engine's fixed 1/60 s (or wherever the race controller calls
// Physics2D::Simulate).
#include <array>
#include <memory>
#include <vector>

#include "bike/bike_input.h"
#include "bike/bike_tuning.h"
#include "bike/bike_visuals.h"
#include "bike/rider_look.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/math/vector2.h"
#include "engine/object_template.h"

namespace engine {
class ParticleSystem;
class Rigidbody2D;
class Collider2D;
class Transform;
class HingeJoint2D;
class WheelJoint2D;
}  // namespace engine

namespace bike {

namespace detail {
struct BikeParts;
}

class BikePhysics : public engine::Behaviour {
  public:
    BikePhysics();
    ~BikePhysics() override;

    // Builds (or rebuilds) the bike from its data, with meshes in the given look. Without it,
    // Start builds a trail bike.
    void Setup(const BikeTuning& tuning, const BikeLook& look = {});
    bool isBuilt() const { return parts_ != nullptr; }
    const BikeTuning& tuning() const { return tuning_; }
    // The paint, tyre and rim parts of the meshes (bike_visuals.h).
    const BikeModelParts& visuals() const { return visuals_; }

    // Paused: input is ignored, the brake is held and the motor is off; bodies simulate on.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // Raised when pausing changes.
    engine::Event<bool>& onPausedChanged() { return onPausedChanged_; }
    // The dirt the rear wheel throws up under gas; frozen while paused.
    engine::ParticleSystem* dust() const { return dust_.get(); }

    // false: every body of bike and rider turns kinematic and stays where it is;
    // true: all dynamic again.
    void SetBodiesDynamic(bool dynamic);
    bool bodiesDynamic() const { return bodiesDynamic_; }
    // true: the bike's own bodies (not the rider's) turn kinematic and stop; false: dynamic.
    void SetHoldBike(bool hold);
    bool holdingBike() const { return holding_; }

    // Lets go of seat, hand and foot: the rider falls as a free ragdoll, keeping its speed.
    void DetachRider();
    bool riderDetached() const { return detached_; }

    // One instantaneous impulse (N s) on the chassis.
    void ApplyImpulse(engine::Vector2 impulse);
    // For the next physics step, an upward force of (f + 29.81) x the chassis' mass on the
    // chassis (f = -20 cancels gravity on it).
    void ApplyContinuousLift(float f);
    static constexpr float kLiftBase = 29.81f;

    engine::Vector2 Position() const;
    // No wheel touches the ground (anything solid but bikes, riders and triggers).
    bool InAir() const;
    // Length of the chassis' velocity.
    float Speed() const;
    // 1 while gas is held (and not paused), else 0.
    float Accelerating() const;

    // Instantiates the template under the rider's model anchor (local zero, no rotation) and
    // binds its RiderBoneSet to the ragdoll. A previous outfit is destroyed.
    engine::GameObject* DressRider(const engine::ObjectTemplate& riderTemplate);
    engine::Transform* riderModelAnchor() const;
    engine::GameObject* outfit() const { return outfit_.get(); }

    // Non-owning; null for none.
    void SetTouchInput(const ITouchInputSource* source) { touch_ = source; }
    const ITouchInputSource* touchInput() const { return touch_; }

    // Set when any control first becomes active after it was cleared; never cleared here.
    bool firstInput() const { return firstInput_; }
    void ClearFirstInput() { firstInput_ = false; }

    // While set, that control counts as held.
    bool automaticBrake = false;
    bool automaticRotateCounterClockwise = false;
    bool automaticRotateClockwise = false;

    // Scale the motor torque and the top speed while set (1 = normal).
    float motorMultiplier = 1.0f;
    float speedMultiplier = 1.0f;

    // Layers the wheels count as ground.
    int groundMask;

    // The controls last read: those of the step just taken, or of the next once a frame has
    // read them.
    const BikeControls& controls() const { return controls_; }

    engine::Rigidbody2D* mainBody() const;
    engine::Rigidbody2D* rearWheel() const;
    engine::Rigidbody2D* frontWheel() const;
    engine::Rigidbody2D* riderTorso() const;
    engine::Rigidbody2D* riderHead() const;
    engine::Rigidbody2D* riderPart(RiderPart part) const;
    // The rider's head and torso: touching the ground with them ends the run. Wheels never
    // count.
    bool IsCrashBody(const engine::Rigidbody2D* body) const;
    bool IsCrashCollider(const engine::Collider2D* collider) const;
    // Every body of bike and rider, chassis first.
    std::vector<engine::Rigidbody2D*> AllBodies() const;
    std::vector<engine::HingeJoint2D*> RiderJoints() const;
    std::vector<engine::HingeJoint2D*> RiderHolds() const;
    engine::WheelJoint2D* rearAxle() const;
    engine::WheelJoint2D* frontAxle() const;

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void ReadControls();
    void BeforeStep(float dt);
    void DriveWheels();
    void Rotate();
    void ApplyBodyTypes();
    bool WheelOnGround(const engine::Rigidbody2D* wheel) const;
    void FollowBones();
    void MakeDust();
    void UpdateDust();

    // What the wheel joints were last set to.
    struct Drive {
        int mode = -1;  // 0 coast, 1 gas, 2 brake
        float motor = 1.0f, speed = 1.0f;
        bool operator==(const Drive&) const = default;
    };

    BikeTuning tuning_;
    std::unique_ptr<detail::BikeParts> parts_;
    BikeModelParts visuals_;
    Drive lastDrive_;
    const ITouchInputSource* touch_ = nullptr;
    BikeControls controls_;
    bool paused_ = false;
    bool bodiesDynamic_ = true;
    bool holding_ = false;
    bool detached_ = false;
    bool firstInput_ = false;
    uint64_t stepListener_ = 0;
    engine::Event<bool> onPausedChanged_;
    engine::Ref<engine::GameObject> outfit_;
    engine::Ref<engine::ParticleSystem> dust_;
    std::array<engine::Transform*, kRiderPartCount> boundBones_{};
};

}  // namespace bike
