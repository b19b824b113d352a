#pragma once
// The race camera: follows the rider's torso with an offset that eases toward its target and
// widens with speed, high above the ground and inside camera zones (see camera_follow.h for
// the maths), and keeps its view inside the drawn world.
#include <optional>
#include <utility>

#include "engine/component.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object.h"
#include "game/race/camera_follow.h"

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace flipline {

class BC_Camera : public engine::Behaviour {
  public:
    BC_Camera();

    // Scene data (the defaults are the maths' own).
    engine::Vector3& Offset() { return follow_.offset; }
    engine::Vector2& SpeedZoomOffset() { return follow_.speedZoomOffset; }
    engine::Vector2& SpeedZoomMinMaxVelocity() { return follow_.speedZoomMinMaxVelocity; }
    // Set by camera zones.
    float& OffsetByItem() { return follow_.offsetByItem; }
    float& ZoomByItem() { return follow_.zoomByItem; }

    // Follows a new body from a clean state: zone offsets cleared, eased offset at rest.
    void SetTarget(engine::Rigidbody2D* body);
    // Changes only the followed body.
    void SetObjectToTrack(engine::Rigidbody2D* body);
    void ClearTarget();
    // Where the world is drawn along x: the camera keeps its view inside (after the finish
    // the bike may ride on past the level's end).
    void SetWorldSpan(float minX, float maxX);
    // How far the view reaches either side of the camera at `depth` in front of it.
    float HalfViewWidthAt(float depth) const;
    engine::Rigidbody2D* objectToTrack() const { return objectToTrack_.get(); }
    engine::Vector3 currentOffset() const { return follow_.currentOffset; }
    const CameraFollow& follow() const { return follow_; }
    CameraFollow& follow() { return follow_; }

  protected:
    void LateUpdate() override;

  private:
    std::optional<float> HeightAboveGround(engine::Vector2 at) const;
    float ClampToWorld(float x, float distance) const;

    CameraFollow follow_;
    std::optional<std::pair<float, float>> worldSpan_;
    engine::Ref<engine::Transform> cameraToMove_;
    engine::Ref<engine::Rigidbody2D> objectToTrack_;
};

}  // namespace flipline
