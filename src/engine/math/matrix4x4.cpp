/*
 * Builds transform and projection matrices, multiplies them with points, directions and each
 * other, and inverts them. Products read elements through at(row, col), while the builders write
 * m[col][row] directly, so each line there fills one column.
 */
#include "engine/math/matrix4x4.h"

#include <cmath>

namespace engine {

// Each of the first three columns is a scaled axis after rotation, and the last is the
// translation. A point is thus scaled, rotated, then moved: scale 2, no rotation and t = (5, 0, 0)
// take (1, 0, 0) to (7, 0, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4x4 out;
    Vector3 cx = r * Vector3(s.x, 0, 0);
    Vector3 cy = r * Vector3(0, s.y, 0);
    Vector3 cz = r * Vector3(0, 0, s.z);
    out.m[0][0] = cx.x, out.m[0][1] = cx.y, out.m[0][2] = cx.z, out.m[0][3] = 0;
    out.m[1][0] = cy.x, out.m[1][1] = cy.y, out.m[1][2] = cy.z, out.m[1][3] = 0;
    out.m[2][0] = cz.x, out.m[2][1] = cz.y, out.m[2][2] = cz.z, out.m[2][3] = 0;
    out.m[3][0] = t.x, out.m[3][1] = t.y, out.m[3][2] = t.z, out.m[3][3] = 1;
    return out;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    // Camera looks down +z; clip z maps near to -1 and far to +1.
    float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 p;
    p.m[0][0] = f / aspect;
    p.m[1][1] = f;
    // With near 1 and far 3 this is 2 and the offset below is -3: z = 1 gives -1 / 1 = -1, z = 3
    // gives 3 / 3 = 1. Near and far must differ.
    p.m[2][2] = (zFar + zNear) / (zFar - zNear);
    // Copies view z into clip w, so the later divide shrinks distant points.
    p.m[2][3] = 1.0f;
    p.m[3][2] = -2.0f * zFar * zNear / (zFar - zNear);
    // The matrix starts as identity, so this 1 must be cleared or w would be z + 1.
    p.m[3][3] = 0.0f;
    return p;
}

// The right-hand matrix acts first: (A * B) * p equals A * (B * p).
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += at(row, k) * o.at(k, c);
            r.at(row, c) = s;
        }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
            at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.0f};
    // Replaces a zero w with a tiny one to avoid dividing by zero; the result is then very large.
    float w = r.w != 0.0f ? r.w : 1e-8f;
    return {r.x / w, r.y / w, r.z / w};
}

// Skips the divide, so it suits matrices whose bottom row is 0, 0, 0, 1, such as those from TRS.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.0f};
    return {r.x, r.y, r.z};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    // With w = 0 the translation column adds nothing, so only rotation and scale apply.
    Vector4 r = *this * Vector4{v.x, v.y, v.z, 0.0f};
    return {r.x, r.y, r.z};
}

Matrix4x4 Matrix4x4::inverse() const {
    // Gauss-Jordan on a copy; singular matrices give the identity.
    float a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = at(r, c);
            a[r][c + 4] = r == c ? 1.0f : 0.0f;
        }
    for (int c = 0; c < 4; ++c) {
        // Taking the largest remaining entry in the column as pivot limits rounding error and
        // avoids a zero pivot when another row can serve.
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        if (std::fabs(a[pivot][c]) < 1e-12f) return identity();
        if (pivot != c)
            for (int k = 0; k < 8; ++k)
                std::swap(a[c][k], a[pivot][k]);
        float inv = 1.0f / a[c][c];
        for (int k = 0; k < 8; ++k)
            a[c][k] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            // Saved first, because the loop overwrites a[r][c] when k reaches c.
            float f = a[r][c];
            for (int k = 0; k < 8; ++k)
                a[r][k] -= f * a[c][k];
        }
    }
    Matrix4x4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.at(r, c) = a[r][c + 4];
    return out;
}

}  // namespace engine
