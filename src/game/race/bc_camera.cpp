/*
 * Places the camera at the followed body's drawn position plus an offset that CameraFollow eases
 * from the body's velocity. SetTarget must come first, because only it sets the transform to move.
 */
#include "game/race/bc_camera.h"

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

// The eased offset carries on, while the camera's base moves to the new body at the next
// LateUpdate.
void BC_Camera::SetObjectToTrack(engine::Rigidbody2D* body) {
    objectToTrack_ = body;
}

void BC_Camera::ClearTarget() {
    objectToTrack_.reset();
}

void BC_Camera::LateUpdate() {
    engine::Transform* camera = cameraToMove_.get();
    engine::Rigidbody2D* body = objectToTrack_.get();
    if (!camera || !body) return;
    engine::Vector3 offset = follow_.Step(body->velocity(), engine::Time::deltaTime());
    // The body's Transform is where it is drawn (also while a carrier holds it).
    engine::Vector3 at = body->transform()->position();
    // The body's z is dropped, so the camera's depth comes from the offset alone.
    camera->setPosition(engine::Vector3{at.x, at.y, 0.0f} + offset);
}

}  // namespace flipline
