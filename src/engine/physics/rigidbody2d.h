#pragma once
// A body that the physics world moves. It exists in Box2D while the component is enabled;
// its settings are kept on the component, so they may be set before it is enabled.
//
// After each step the object's Transform gets the body's x, y and z rotation (its z position
// is kept). A Transform moved by code moves the body at the next step (for every body type,
// so dynamic bodies can be placed on respawn).
#include <cmath>
#include <vector>

#include "engine/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

class b2Body;

namespace engine {

class Collider2D;
class Joint2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
enum class CollisionDetectionMode2D { Discrete, Continuous };
enum class RigidbodySleepMode2D { NeverSleep, StartAwake, StartAsleep };

class Rigidbody2D : public Behaviour {
  public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    // Off: the body stays in place and touches nothing.
    bool simulated() const { return simulated_; }
    void setSimulated(bool on);

    float mass() const;
    // Also turns useAutoMass off.
    void setMass(float kg);
    // On: mass comes from the colliders' density and area.
    bool useAutoMass() const { return useAutoMass_; }
    void setUseAutoMass(bool on);
    // Rotational inertia about the centre of mass (kg m^2).
    float inertia() const;
    Vector2 worldCenterOfMass() const;

    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float s);
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool on);
    CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
    void setCollisionDetectionMode(CollisionDetectionMode2D mode);
    RigidbodySleepMode2D sleepMode() const { return sleepMode_; }
    void setSleepMode(RigidbodySleepMode2D mode);

    Vector2 velocity() const;
    void setVelocity(Vector2 v);
    // Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    // Velocity of a world point carried by the body.
    Vector2 GetPointVelocity(Vector2 worldPoint) const;

    Vector2 position() const;
    // Moves the body at once (teleport) and its Transform with it.
    void setPosition(Vector2 p);
    // Degrees, counter-clockwise, not wrapped (a body that turned twice reports 720).
    float rotation() const;
    void setRotation(float degrees);
    // Moves the body to the pose during the next step, sweeping through what lies between.
    void MovePosition(Vector2 p);
    void MoveRotation(float degrees);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint,
                            ForceMode2D mode = ForceMode2D::Force);
    // N m (Force) or N m s (Impulse), counter-clockwise positive.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void Sleep();
    void WakeUp();

    bool IsTouching(const Collider2D* collider) const;
    // Triggers count unless includeTriggers is false (neither side may then be a trigger).
    bool IsTouchingLayers(int layerMask = -1, bool includeTriggers = true) const;

    // Colliders whose fixtures are on this body now.
    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }
    // The Box2D body while the component is enabled, for code that needs what this does not
    // offer. Do not destroy it or change its fixtures.
    b2Body* nativeBody() const { return body_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Collider2D;
    friend class Joint2D;
    friend class PhysicsWorld;
    struct PendingMove {
        bool position = false, rotation = false;
        Vector2 target;
        float targetRadians = 0.0f;
    };

    void CreateBody();
    void DestroyBody();
    void ApplySettings();
    void RefreshMass();
    void AttachCollider(Collider2D* c);
    void DetachCollider(Collider2D* c);
    // Physics world hooks, around each step.
    void PushTransformIfMoved();
    void BeginMoves(float dt);
    void EndMoves();
    void WriteTransform();

    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    bool useAutoMass_ = true;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
    RigidbodySleepMode2D sleepMode_ = RigidbodySleepMode2D::StartAwake;
    // Values set while the body does not exist, applied when it is made.
    Vector2 pendingVelocity_;
    float pendingAngularVelocity_ = 0.0f;
    PendingMove move_;
    Vector2 moveSavedVelocity_;
    float moveSavedAngular_ = 0.0f;
    // The Transform pose as the physics world last left it; a difference means code moved it.
    Vector3 syncedPosition_;
    Quaternion syncedRotation_;
    // The Transform's change count when that pose was read: equal means not moved since.
    uint64_t syncedChanges_ = 0;
    // The body pose at the last write, to skip bodies that did not move.
    Vector2 writtenPosition_{std::nanf(""), std::nanf("")};
    float writtenAngle_ = 0.0f;
};

}  // namespace engine
