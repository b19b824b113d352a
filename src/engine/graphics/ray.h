#pragma once
// Rays and planes for picking: a screen point turned into a ray, and where it meets the level.
#include <cmath>
#include <optional>

#include "engine/math/vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length

    Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The points p with Dot(normal, p) + distance == 0.
struct Plane {
    Vector3 normal{0, 0, -1};
    float distance = 0.0f;

    Plane() = default;
    Plane(Vector3 inNormal, Vector3 inPoint)
        : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    Plane(Vector3 inNormal, float d) : normal(inNormal.normalized()), distance(d) {}

    float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }

    // Distance along the ray to the plane. False when the ray is parallel to it or the plane
    // lies behind the origin (enter is then negative, or 0 when parallel).
    bool Raycast(const Ray& ray, float& enter) const {
        float along = Vector3::Dot(ray.direction, normal);
        float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
        if (std::fabs(along) < 1e-7f) {
            enter = 0.0f;
            return false;
        }
        enter = toPlane / along;
        return enter > 0.0f;
    }
};

// Where a ray meets a plane in front of its origin.
inline std::optional<Vector3> IntersectPlane(const Ray& ray, const Plane& plane) {
    float enter = 0.0f;
    if (!plane.Raycast(ray, enter)) return std::nullopt;
    return ray.GetPoint(enter);
}

// The side-view game's usual question: where does the ray meet the plane z = const.
inline std::optional<Vector3> IntersectPlaneZ(const Ray& ray, float z = 0.0f) {
    return IntersectPlane(ray, Plane(Vector3::back(), Vector3(0, 0, z)));
}

}  // namespace engine
