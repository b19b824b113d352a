#pragma once
// The 2D physics world of the running engine: gravity, stepping, the layer collision matrix
// and queries. Units are metres, kilograms and seconds; angles on this facade are degrees.
//
// Stepping: with autoSimulation on (the default) the world steps once per engine fixed step
// (1/60 s). With it off nothing moves until Simulate(dt) is called; each call is one step.
// A step is: transforms moved by code are pushed to their bodies, before-step listeners run,
// Box2D steps, transforms are written from the bodies, then contact events are delivered.
#include <functional>
#include <optional>
#include <vector>

#include "engine/event.h"
#include "engine/math/vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    // Fraction of the ray's length at the hit.
    float fraction = 0.0f;
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
  public:
    static Vector2 gravity();
    static void setGravity(Vector2 g);
    static bool autoSimulation();
    static void setAutoSimulation(bool on);
    static int velocityIterations();
    static void setVelocityIterations(int n);
    static int positionIterations();
    static void setPositionIterations(int n);
    // Whether queries report trigger colliders (default true).
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool on);

    // One step of dt seconds. Returns false when dt is not positive or a step is running.
    static bool Simulate(float dt);
    // Steps taken since the run began.
    static long stepCount();

    // Runs before every step (after transforms were pushed to bodies): the place to apply
    // forces that must act during exactly that step.
    static Event<float>& beforeStep();
    static Event<float>& afterStep();

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Pairs of colliders that never touch each other.
    static void IgnoreCollision(const Collider2D* a, const Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);

    // Closest hit along the ray, or an empty hit.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = 1e6f,
                                int layerMask = -1);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                float distance = 1e6f, int layerMask = -1);
    static Collider2D* OverlapCircle(Vector2 centre, float radius, int layerMask = -1);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 centre, float radius,
                                                     int layerMask = -1);
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = -1);
};

}  // namespace engine
