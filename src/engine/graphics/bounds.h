/*
 * Stores a box as centre and half size, and converts to corner points for growing, overlap tests
 * and transforms.
 */
#pragma once
// Axis-aligned box: mesh extents and renderer bounds.
#include <algorithm>

#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size

    Bounds() = default;
    // Takes the full size: a size of (2, 4, 6) is stored as extents (1, 2, 3).
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(Vector3 lo, Vector3 hi) { return Bounds((lo + hi) * 0.5f, hi - lo); }

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }

    // Grows just enough to reach p. An x range of 0 to 2 with p.x = 5 becomes 0 to 5, so the
    // centre moves to 2.5; a point inside changes nothing beyond rounding.
    void Encapsulate(Vector3 p) {
        Vector3 lo = min(), hi = max();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        *this = FromMinMax(lo, hi);
    }
    bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    // The boxes must overlap on all three axes; touching faces count.
    bool Intersects(const Bounds& o) const {
        Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
               a1.z >= b0.z;
    }
};

// The box around a box moved by a matrix.
inline Bounds TransformBounds(const Bounds& b, const Matrix4x4& m) {
    Vector3 lo = b.min(), hi = b.max();
    // Starts as a zero-size box on the first corner, so the origin is not drawn in. The bits of i
    // pick the others: 5 takes hi.x, lo.y, hi.z.
    Bounds out(m.MultiplyPoint3x4(lo), Vector3::zero());
    for (int i = 1; i < 8; ++i)
        out.Encapsulate(m.MultiplyPoint3x4(
            {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
    return out;
}

}  // namespace engine
