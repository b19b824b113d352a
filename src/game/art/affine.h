#pragma once
// A 2D affine transform for the vector painter (pixel space: x right, y down).
#include "engine/math/vector2.h"

namespace flipline::art {

struct Affine {
    // x' = a x + c y + tx, y' = b x + d y + ty
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine Translate(engine::Vector2 v) { return Translate(v.x, v.y); }
    static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine Scale(float s) { return Scale(s, s); }
    // Clockwise on screen for a positive angle (y points down).
    static Affine Rotate(float radians);
    static Affine RotateAround(engine::Vector2 pivot, float radians);
    // Mirror along a vertical line x = axis.
    static Affine MirrorX(float axis) { return {-1, 0, 0, 1, 2 * axis, 0}; }

    // (A * B)(p) = A(B(p)): B is applied first.
    Affine operator*(const Affine& o) const;
    engine::Vector2 Apply(engine::Vector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    Affine Inverse() const;
    // Mean length scale (square root of the determinant's size), for stroke widths and blur.
    float ScaleFactor() const;
};

}  // namespace flipline::art
