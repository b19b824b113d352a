#pragma once
// Base of the 2D joints. A joint sits on an object with a Rigidbody2D and ties that body to
// connectedBody (or to a fixed point in the world when there is none). It exists in Box2D
// while the component is enabled and both bodies exist; it is remade when a body comes back.
//
// Anchors are in the body's own frame; with autoConfigureConnectedAnchor the connected
// anchor is placed where the anchor is when the joint is made.
#include <limits>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math/vector2.h"
#include "engine/object.h"

class b2Joint;
class b2World;
class b2Body;

namespace engine {

class Rigidbody2D;

struct JointMotor2D {
    // Degrees per second for hinges, metres per second for sliders.
    float motorSpeed = 0.0f;
    float maxMotorTorque = 10000.0f;
};

class Joint2D : public Behaviour {
  public:
    Joint2D();
    ~Joint2D() override;

    Rigidbody2D* attachedRigidbody() const;
    Rigidbody2D* connectedBody() const { return connected_.get(); }
    void setConnectedBody(Rigidbody2D* body);
    Vector2 anchor() const { return anchor_; }
    void setAnchor(Vector2 a);
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vector2 a);
    bool autoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
    void setAutoConfigureConnectedAnchor(bool on) { autoConnectedAnchor_ = on; }
    // Whether the two bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool on);
    // Reaction force (N) or torque (N m) above which the joint breaks: it disables itself.
    float breakForce() const { return breakForce_; }
    void setBreakForce(float f) { breakForce_ = f; }
    float breakTorque() const { return breakTorque_; }
    void setBreakTorque(float t) { breakTorque_ = t; }
    Event<Joint2D*>& onBreak() { return onBreak_; }

    bool isBuilt() const { return joint_ != nullptr; }
    // Force and torque the joint applied in the last step.
    Vector2 reactionForce() const;
    float reactionTorque() const;

    // Remakes the Box2D joint from the current settings.
    void Rebuild();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // Makes the Box2D joint between the two bodies (b is the world's ground body when there
    // is no connected body; it sits at the origin, so world anchors work as local ones).
    virtual b2Joint* CreateNative(b2World& world, b2Body* a, b2Body* b) = 0;
    // Pushes settings that can change without remaking the joint.
    virtual void ApplySettings() {}
    b2Joint* native() const { return joint_; }
    Vector2 WorldAnchorA() const;
    Vector2 WorldAnchorB() const;
    float lastStepRate() const;

  private:
    friend class PhysicsWorld;
    void Build();
    void Teardown();
    void CheckBreak(float invDt);

    b2Joint* joint_ = nullptr;
    Ref<Rigidbody2D> connected_;
    Vector2 anchor_;
    Vector2 connectedAnchor_;
    bool autoConnectedAnchor_ = true;
    bool enableCollision_ = false;
    float breakForce_ = std::numeric_limits<float>::infinity();
    float breakTorque_ = std::numeric_limits<float>::infinity();
    float invDt_ = 60.0f;
    Event<Joint2D*> onBreak_;
};

}  // namespace engine
