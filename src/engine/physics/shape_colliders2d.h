#pragma once
// The simple colliders: box, circle and capsule.
#include "engine/physics/collider2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
  public:
    Vector2 size() const { return size_; }
    void setSize(Vector2 s);

  protected:
    void BuildShapes(const LocalToBody& toBody, ShapeSink& sink) const override;

  private:
    Vector2 size_{1.0f, 1.0f};
};

class CircleCollider2D : public Collider2D {
  public:
    float radius() const { return radius_; }
    void setRadius(float r);

  protected:
    void BuildShapes(const LocalToBody& toBody, ShapeSink& sink) const override;

  private:
    float radius_ = 0.5f;
};

enum class CapsuleDirection2D { Vertical, Horizontal };

// A stadium: the size's long side runs along the direction, the short side is the diameter.
// One convex fixture with four points on each round end.
class CapsuleCollider2D : public Collider2D {
  public:
    Vector2 size() const { return size_; }
    void setSize(Vector2 s);
    CapsuleDirection2D direction() const { return direction_; }
    void setDirection(CapsuleDirection2D d);

  protected:
    void BuildShapes(const LocalToBody& toBody, ShapeSink& sink) const override;

  private:
    Vector2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
