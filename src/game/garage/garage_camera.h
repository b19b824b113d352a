#pragma once
// The showroom camera: it hangs under a pivot that turns about the vertical axis. SetTarget
// glides pivot and camera to a pose in 0.5 s; once there the pivot turns slowly by itself, and
// a swipe (touch or mouse drag) that does not start on the UI spins it faster its way, easing
// back to the idle speed after.
//
// With the defaults: idle 10 degrees per second, a swipe 0.1 degrees per pixel followed at 100
// degrees per second, then 100 easing back to 10, still the swipe's way.
#include "engine/component.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object.h"

namespace engine {
class Transform;
}

namespace flipline {

// The turning maths of one frame, apart from input and transforms.
struct GarageTurn {
    float xSensitivity = 0.1f, ySensitivity = 0.1f;
    float speedRotation = 10.0f;
    float scaleSpeedSurf = 10.0f;

    float targetRotation = 0.0f;  // swipe degrees still to turn
    int rotateDir = 1;
    float currentScaleSpeed = 1.0f;
    float yPhaseTarget = 0.0f;  // the last swipe step, degrees
    float temx = 0.0f, temy = 0.0f;

    // Swipe speed, degrees per second.
    float tempDelta() const { return scaleSpeedSurf * speedRotation; }
    // A swipe step in pixels; steps too small to matter are ignored.
    void Swipe(engine::Vector2 pixels);
    // Degrees to turn the pivot this frame.
    float Step(float dt);
};

class GarageCamera : public engine::Behaviour {
  public:
    static constexpr float kGlideSeconds = 0.5f;

    // Scene data.
    engine::Ref<engine::Transform> rotateObject;
    engine::Ref<engine::Transform> cameraObject;
    bool canDrag = true;
    float rotationSensitivity = 1.0f;  // kept for the scene's shape; not read
    GarageTurn turn;

    // Turning runs; false while gliding to a pose.
    bool _autoDrag = false;
    engine::Vector3 lastPos, firstPos, delta;

    // Moves the pivot to `pivot` (its local position) and the camera to the local pose of
    // `cameraPose`; turning starts again when the camera has arrived.
    void SetTarget(engine::Vector3 pivot, const engine::Transform* cameraPose);

  protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void ReadSwipe();
    // The current touch began over the UI: it turns nothing.
    bool touchOverUI_ = false;
};

}  // namespace flipline
