/*
 * Places the camera in LateUpdate at the followed body's position plus the offset eased by
 * follow_, then holds x inside the world span. SetTarget has to come first, as it alone sets the
 * Transform to move. Without a body the camera stays where it is.
 */
#include "game/race/bc_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/math/mathf.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace flipline {

BC_Camera::BC_Camera() {
    follow_.currentOffset = follow_.offset;
}

void BC_Camera::SetTarget(engine::Rigidbody2D* body) {
    cameraToMove_ = transform();
    objectToTrack_ = body;
    follow_.Reset();
}

void BC_Camera::SetObjectToTrack(engine::Rigidbody2D* body) {
    objectToTrack_ = body;
}

void BC_Camera::ClearTarget() {
    objectToTrack_.reset();
}

void BC_Camera::SetWorldSpan(float minX, float maxX) {
    // An empty or reversed span is ignored, and the earlier one stays in force.
    if (maxX > minX) worldSpan_ = std::pair{minX, maxX};
}

float BC_Camera::HalfViewWidthAt(float depth) const {
    auto* lens = GetComponent<engine::Camera>();
    if (!lens) return 0.0f;
    // Depth times the tangent of half the view angle is the half height, and the aspect turns it
    // into the half width. At 60 degrees, depth 10 and aspect 2 this gives about 11.5.
    return depth * std::tan(lens->fieldOfView * 0.5f * engine::Mathf::Deg2Rad) * lens->aspect();
}

std::optional<float> BC_Camera::HeightAboveGround(engine::Vector2 at) const {
    // Skipping the ray gives the same result as finding no ground within reach.
    if (follow_.airMax <= 0.0f) return std::nullopt;
    // A query only: it changes nothing in the physics world.
    float reach = follow_.airStart + follow_.airMax + 1.0f;
    engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(at, {0.0f, -1.0f}, reach, 1 << engine::LayerMask::kGround);
    return hit ? std::optional<float>(hit.distance) : std::nullopt;
}

float BC_Camera::ClampToWorld(float x, float distance) const {
    if (!worldSpan_) return x;
    // The farthest ground the level draws stands a few metres behind the bike's plane.
    float half = HalfViewWidthAt(distance + 4.0f);
    auto [lo, hi] = *worldSpan_;
    // A span narrower than the view cannot hold it and would reverse the clamp's bounds, so the
    // camera is centred. For a span of 0 to 100, a half width of 20 keeps x within 20 to 80, and
    // one of 60 gives 50.
    if (hi - lo < 2.0f * half) return (lo + hi) * 0.5f;
    return std::clamp(x, lo + half, hi - half);
}

void BC_Camera::LateUpdate() {
    engine::Transform* camera = cameraToMove_.get();
    engine::Rigidbody2D* body = objectToTrack_.get();
    if (!camera || !body) return;
    // The body's Transform is where it is drawn (also while a carrier holds it).
    engine::Vector3 at = body->transform()->position();
    engine::Vector3 offset =
        follow_.Step(body->velocity(), engine::Time::deltaTime(), HeightAboveGround({at.x, at.y}));
    engine::Vector3 place = engine::Vector3{at.x, at.y, 0.0f} + offset;
    // The bike's plane is at z 0 and the camera at negative z, so the negated z is its distance.
    place.x = ClampToWorld(place.x, -place.z);
    camera->setPosition(place);
}

}  // namespace flipline
