/*
 * Turns the box, circle and capsule settings into Box2D shapes. The setters clamp sizes to a small
 * minimum and ask for a rebuild; BuildShapes then maps the local outline through toBody and hands
 * the result to the sink. Offset and scale are thus already in the shape's points.
 */
#include "engine/physics/shape_colliders2d.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/physics/detail/box2d_convert.h"
#include "engine/physics/detail/polygon_shape.h"

namespace engine {

namespace {

// Box2D refuses polygons thinner than its slop; keep sizes above that.
constexpr float kMinExtent = 0.01f;

// An outline that MakePolygon rejects adds no shape.
void AddPolygon(const Vector2* points, int count, ShapeSink& sink) {
    b2PolygonShape shape;
    if (MakePolygon(points, count, shape)) sink.Add(shape);
}

}  // namespace

void BoxCollider2D::setSize(Vector2 s) {
    // Zero and negative sizes are raised as well: (0, 2) becomes (0.01, 2).
    size_ = {std::max(s.x, kMinExtent), std::max(s.y, kMinExtent)};
    RebuildIfLive();
}

void BoxCollider2D::BuildShapes(const LocalToBody& toBody, ShapeSink& sink) const {
    Vector2 h = size_ * 0.5f, o = offset();
    Vector2 corners[4] = {toBody({o.x - h.x, o.y - h.y}), toBody({o.x + h.x, o.y - h.y}),
                          toBody({o.x + h.x, o.y + h.y}), toBody({o.x - h.x, o.y + h.y})};
    AddPolygon(corners, 4, sink);
}

void CircleCollider2D::setRadius(float r) {
    radius_ = std::max(r, kMinExtent);
    RebuildIfLive();
}

void CircleCollider2D::BuildShapes(const LocalToBody& toBody, ShapeSink& sink) const {
    b2CircleShape shape;
    shape.m_p = ToB2(toBody(offset()));
    // A Box2D circle has one radius and cannot become an ellipse, so a single scale factor is
    // applied.
    shape.m_radius = radius_ * toBody.uniformScale();
    sink.Add(shape);
}

void CapsuleCollider2D::setSize(Vector2 s) {
    size_ = {std::max(s.x, kMinExtent), std::max(s.y, kMinExtent)};
    RebuildIfLive();
}

void CapsuleCollider2D::setDirection(CapsuleDirection2D d) {
    direction_ = d;
    RebuildIfLive();
}

void CapsuleCollider2D::BuildShapes(const LocalToBody& toBody, ShapeSink& sink) const {
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    float length = vertical ? size_.y : size_.x;
    float radius = (vertical ? size_.x : size_.y) * 0.5f;
    // Half the distance between the centres of the round ends. The default 0.5 by 1 gives radius
    // 0.25 and half 0.25. When the length does not exceed the width it is 0, and the outline
    // shrinks to a hexagon with two doubled corners.
    float half = std::max(length * 0.5f - radius, 0.0f);
    // Four points on each round end (every 60 degrees), counter-clockwise.
    Vector2 pts[8];
    int n = 0;
    for (int end = 0; end < 2; ++end) {
        float base = end == 0 ? -Mathf::PI * 0.5f : Mathf::PI * 0.5f;
        float cx = end == 0 ? half : -half;
        for (int k = 0; k < 4; ++k) {
            float a = base + k * Mathf::PI / 3.0f;
            // Along x first, then turned for a vertical capsule.
            Vector2 p{cx + radius * std::cos(a), radius * std::sin(a)};
            // A quarter turn, not a swap of x and y, which would mirror the outline and reverse
            // its winding.
            if (vertical) p = {-p.y, p.x};
            pts[n++] = toBody(p + offset());
        }
    }
    AddPolygon(pts, 8, sink);
}

}  // namespace engine
