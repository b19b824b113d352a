/*
 * Stores a transform as four columns and declares the operations on it; a default matrix is the
 * identity.
 */
#pragma once
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

// Column-major 4x4 matrix: m[col][row]. Points are column vectors (M * p).
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);

    // Takes row first, the reverse of the storage order: at(0, 3) is m[3][0], the x translation.
    // Mixing up the two forms transposes the matrix.
    float& at(int row, int col) { return m[col][row]; }
    float at(int row, int col) const { return m[col][row]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;  // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Vector4 operator*(Vector4 v) const;
    Matrix4x4 inverse() const;
};

}  // namespace engine
