#pragma once
// What contact handlers receive. Events are delivered after the physics step, on the main
// thread, to every enabled Behaviour on the collider's object and on its body's object that
// implements the handler interface.
#include <vector>

#include "engine/math/vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
    Vector2 point;
    // Points from the other collider towards this one.
    Vector2 normal;
    float separation = 0.0f;
};

struct Collision2D {
    // The other side of the contact.
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    // This side.
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    // Empty on exit.
    std::vector<ContactPoint2D> contacts;
    // Velocity of the other body relative to this one.
    Vector2 relativeVelocity;
};

class ICollisionHandler2D {
  public:
    virtual ~ICollisionHandler2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

class ITriggerHandler2D {
  public:
    virtual ~ITriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

}  // namespace engine
