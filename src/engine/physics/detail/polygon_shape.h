#pragma once
// Internal: a Box2D polygon from convex points, refusing shapes Box2D cannot hold (it would
// silently put a 2 m box in their place).
#include <cmath>

#include <box2d/box2d.h>

#include "engine/math/vector2.h"

namespace engine {

inline bool MakePolygon(const Vector2* pts, int count, b2PolygonShape& out) {
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    b2Vec2 v[b2_maxPolygonVertices];
    int n = 0;
    const float weld = 0.5f * b2_linearSlop;
    for (int i = 0; i < count; ++i) {
        b2Vec2 p(pts[i].x, pts[i].y);
        bool unique = true;
        for (int j = 0; j < n && unique; ++j)
            unique = b2DistanceSquared(p, v[j]) >= weld * weld;
        if (unique) v[n++] = p;
    }
    if (n < 3) return false;
    float area = 0.0f;
    for (int i = 0; i < n; ++i)
        area += b2Cross(v[i], v[(i + 1) % n]);
    if (std::fabs(area) * 0.5f < 1e-5f) return false;
    out.Set(v, n);
    return true;
}

}  // namespace engine
