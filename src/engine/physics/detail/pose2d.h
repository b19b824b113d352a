#pragma once
// Internal: the 2D pose (x, y, angle about z) of a Transform.
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/transform.h"

namespace engine {

struct Pose2D {
    Vector2 position;
    float angle = 0.0f;  // radians

    // The angle of a rotation's x axis in the plane: exact for rotations about z.
    static float AngleOf(Quaternion q) {
        Vector3 right = q * Vector3::right();
        return std::atan2(right.y, right.x);
    }
    static Pose2D Of(const Transform& t) { return {t.position().xy(), AngleOf(t.rotation())}; }
    // `angle` plus whole turns, as close as possible to `reference` (keeps turn counts).
    static float NearestAngle(float angle, float reference) {
        const float turn = 2.0f * Mathf::PI;
        return angle + turn * std::round((reference - angle) / turn);
    }
};

}  // namespace engine
