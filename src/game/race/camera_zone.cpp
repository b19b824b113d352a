/*
 * Turns how near a touching collider is to a zone's centre into one camera value. Entry looks up
 * the camera and may measure the distance; stay and exit then write through that stored camera and
 * do nothing while it is empty. Stay overwrites the value instead of adding to it, so repeated
 * calls do not build up.
 */
#include "game/race/camera_zone.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/transform.h"
#include "game/race/bc_camera.h"
#include "game/race/level_controller.h"

namespace flipline {

namespace {

BC_Camera* RaceCamera() {
    if (LevelController* race = LevelController::Instance())
        if (BC_Camera* cam = race->cameraman.get()) return cam;
    return engine::FindObjectOfType<BC_Camera>();
}

// 0 at the entry distance (and beyond), the target at the centre; 0 for a zone without a
// positive distance.
float CameraZoneValue(float target, float maxDistance, float distance) {
    if (maxDistance <= 0.0f) return 0.0f;
    // The clamp stops the value from changing sign beyond the entry distance. With target 2 and
    // maxDistance 4, distance 1 gives 3 * 2 / 4 = 1.5, and distance 5 gives 0.
    float d = std::min(maxDistance, distance);
    return (maxDistance - d) * target / maxDistance;
}

}  // namespace

void CameraZone::Awake() {
    if (auto* f = GetComponent<bike::TriggerForwarder>()) f->SetReceiver(this);
}

float CameraZone::DistanceTo(const engine::Collider2D& other) const {
    return engine::Vector2::Distance(transform()->position().xy(),
                                     other.transform()->position().xy());
}

void CameraZone::OnForwardedTriggerEnter(bike::TriggerForwarder&, engine::Collider2D& other) {
    if (!autoDistance) maxDistance = DistanceTo(other);
    mainCam = RaceCamera();
}

void CameraZone::OnForwardedTriggerStay(bike::TriggerForwarder&, engine::Collider2D& other) {
    if (BC_Camera* cam = mainCam.get())
        Value(*cam) = CameraZoneValue(target(), maxDistance, DistanceTo(other));
}

void CameraZone::OnForwardedTriggerExit(bike::TriggerForwarder&, engine::Collider2D&) {
    if (BC_Camera* cam = mainCam.get()) Value(*cam) = 0.0f;
}

}  // namespace flipline
