/*
 * Builds rotations and composes, inverts and measures 2D affine transforms.
 */
#include "game/art/affine.h"

#include <cmath>

namespace flipline::art {

Affine Affine::Rotate(float radians) {
    float co = std::cos(radians), si = std::sin(radians);
    return {co, si, -si, co, 0, 0};
}

// Moves the pivot to the origin, turns, then moves it back.
Affine Affine::RotateAround(engine::Vector2 pivot, float radians) {
    return Translate(pivot) * Rotate(radians) * Translate(-pivot.x, -pivot.y);
}

Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::Inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse, so it yields the identity instead of
    // dividing by a near-zero determinant.
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

float Affine::ScaleFactor() const {
    return std::sqrt(std::fabs(a * d - b * c));
}

}  // namespace flipline::art
