#pragma once
// Base of the 2D colliders. A collider's shapes become fixtures of the nearest enabled
// Rigidbody2D on its object or a parent (at the collider's pose relative to that body), or of
// a static body of its own when there is none.
//
// The shape is read when the collider is enabled or rebuilt: after changing its size, offset,
// points, scale or its pose relative to its body, call Rebuild(). Layer changes of the object
// are picked up before the next step.
//
// A collider that is disabled or destroyed while touching sends the exit events to both sides
// at that moment.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math/vector2.h"
#include "engine/physics/physics_material2d.h"

class b2Fixture;
class b2Body;
class b2Shape;

namespace engine {

class Rigidbody2D;
class PhysicsWorld;

struct ColliderDistance2D {
    Vector2 pointA;  // on this collider
    Vector2 pointB;  // on the other
    // From A towards B.
    Vector2 normal;
    float distance = 0.0f;
    bool isOverlapped = false;
    bool isValid = false;
};

// Shapes in the collider's body frame, handed to Box2D by the base class.
class ShapeSink {
  public:
    virtual ~ShapeSink() = default;
    virtual void Add(const b2Shape& shape) = 0;
};

class Collider2D : public Behaviour {
  public:
    Collider2D();
    ~Collider2D() override;

    Vector2 offset() const { return offset_; }
    void setOffset(Vector2 o);
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);
    float density() const { return density_; }
    void setDensity(float d);
    const PhysicsMaterial2D& material() const { return material_; }
    void setMaterial(const PhysicsMaterial2D& m);
    float friction() const { return material_.friction; }
    float bounciness() const { return material_.bounciness; }

    // The body it is on, or null when it is on its own static body (or not enabled).
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    bool hasFixtures() const { return !fixtures_.empty(); }

    bool IsTouching(const Collider2D* other) const;
    bool IsTouchingLayers(int layerMask = -1) const;
    bool OverlapPoint(Vector2 worldPoint) const;
    // The point of the collider nearest to worldPoint (worldPoint itself when inside).
    Vector2 ClosestPoint(Vector2 worldPoint) const;
    ColliderDistance2D Distance(const Collider2D* other) const;

    // Re-reads the shape and pose.
    void Rebuild();

    const std::vector<b2Fixture*>& nativeFixtures() const { return fixtures_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // Emits the shapes; `toBody` maps a point in the collider's local space (offset not yet
    // applied) to the body frame.
    struct LocalToBody {
        Vector2 position;
        float cos = 1.0f, sin = 0.0f;
        Vector2 scale{1.0f, 1.0f};
        Vector2 operator()(Vector2 local) const;
        float angleRadians() const;
        float uniformScale() const;
    };
    virtual void BuildShapes(const LocalToBody& toBody, ShapeSink& sink) const = 0;
    void RebuildIfLive();

  private:
    friend class Rigidbody2D;
    friend class PhysicsWorld;
    struct Link;
    void Attach();
    void Detach(bool sendExits);
    Rigidbody2D* FindBody() const;
    LocalToBody PoseInBody(Rigidbody2D* rb) const;
    void PushStaticTransformIfMoved();
    void RefreshLayer();

    Vector2 offset_;
    bool isTrigger_ = false;
    float density_ = 1.0f;
    PhysicsMaterial2D material_;
    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* ownStaticBody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    std::unique_ptr<Link> link_;
    bool attached_ = false;
};

}  // namespace engine
