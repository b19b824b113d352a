#pragma once
// A collider from one or more closed outlines (any winding, concave allowed): each outline is
// split into convex pieces that Box2D can hold.
#include <vector>

#include "engine/physics/collider2d.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
  public:
    int pathCount() const { return static_cast<int>(paths_.size()); }
    const std::vector<Vector2>& GetPath(int index) const;
    // Replaces the outlines by one.
    void SetPoints(std::vector<Vector2> outline);
    void SetPath(int index, std::vector<Vector2> outline);
    void setPathCount(int count);
    // Convex pieces the outlines were split into at the last build.
    int shapeCount() const { return static_cast<int>(nativeFixtures().size()); }

  protected:
    void BuildShapes(const LocalToBody& toBody, ShapeSink& sink) const override;

  private:
    std::vector<std::vector<Vector2>> paths_{
        {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
};

}  // namespace engine
