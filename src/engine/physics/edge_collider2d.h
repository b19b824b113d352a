#pragma once
// A line of segments. By default every segment is a two-sided edge. As a one-sided chain,
// shapes touch it only from the right of each segment's direction (list a ground surface from
// right to left so it holds things from above), and bodies slide over the joints between
// segments without catching on them.
#include <vector>

#include "engine/physics/collider2d.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
  public:
    const std::vector<Vector2>& points() const { return points_; }
    // Points closer together than 5 mm are merged; fewer than two points make no shape.
    void SetPoints(std::vector<Vector2> points);
    bool useOneSidedChain() const { return oneSided_; }
    void setUseOneSidedChain(bool on);
    // A chain that closes back to its first point.
    bool loop() const { return loop_; }
    void setLoop(bool on);
    // Extra points before the first and after the last (one-sided open chains): the shape
    // continues smoothly there. Defaults extend the end segments.
    void SetGhostPoints(Vector2 before, Vector2 after);

  protected:
    void BuildShapes(const LocalToBody& toBody, ShapeSink& sink) const override;

  private:
    std::vector<Vector2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    bool oneSided_ = false;
    bool loop_ = false;
    bool hasGhosts_ = false;
    Vector2 ghostBefore_, ghostAfter_;
};

}  // namespace engine
