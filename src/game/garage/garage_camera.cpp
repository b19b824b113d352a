/*
 * Turns the showroom pivot a little each frame and glides it, with the camera, to new poses.
 * LateUpdate reads the touch, passes its movement to GarageTurn as degrees still owed, and applies
 * the angle that Step returns. SetTarget suspends this until its rotation tween completes.
 */
#include "game/garage/garage_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "game/core/helpers.h"

namespace flipline {

void GarageTurn::Swipe(engine::Vector2 pixels) {
    if (pixels.sqrMagnitude() < 1e-10f) return;
    temx = pixels.x * xSensitivity;
    temy = pixels.y * ySensitivity;
    // The whole length of the swipe counts, but its sign comes from x alone: at 0.1 per pixel,
    // (-30, 40) gives -3 and 4, a length of 5, so -5 degrees.
    float step = std::sqrt(temx * temx + temy * temy);
    if (temx < 0) step = -step;
    yPhaseTarget = step;
    targetRotation += step;
    rotateDir = targetRotation < 0 ? -1 : 1;
}

float GarageTurn::Step(float dt) {
    float swipeStep = tempDelta() * dt;
    if (std::fabs(targetRotation) > swipeStep) {
        float turned = swipeStep * float(rotateDir);
        targetRotation -= turned;
        currentScaleSpeed = scaleSpeedSurf;
        return turned;
    }
    // The cap at 1 keeps a long frame from overshooting the idle scale. At 0.02 s the factor is
    // 0.12, so a scale of 10 drops to 8.92.
    currentScaleSpeed += (1.0f - currentScaleSpeed) * std::min(1.0f, 6.0f * dt);
    return currentScaleSpeed * speedRotation * dt * float(rotateDir);
}

void GarageCamera::Start() {
    turn.targetRotation = 0.0f;
    turn.currentScaleSpeed = 1.0f;
}

void GarageCamera::OnDestroy() {
    if (rotateObject) engine::DOKill(rotateObject.get());
    if (cameraObject) engine::DOKill(cameraObject.get());
}

void GarageCamera::SetTarget(engine::Vector3 pivot, const engine::Transform* cameraPose) {
    _autoDrag = false;
    turn.targetRotation = 0.0f;
    engine::Transform* p = rotateObject.get();
    engine::Transform* eye = cameraObject.get();
    if (!p || !eye || !cameraPose) return;
    // An earlier glide must end first, or two tweens would pull the same transform to different
    // places.
    engine::DOKill(p);
    engine::DOLocalMove(p, pivot, kGlideSeconds).SetTarget(p);
    p->setLocalRotation(engine::Quaternion::identity());
    engine::DOKill(eye);
    engine::DOLocalMove(eye, cameraPose->localPosition(), kGlideSeconds).SetTarget(eye);
    // The tween may outlive the camera, so the callback checks a reference instead of using
    // `this`.
    engine::Ref<GarageCamera> self(this);
    engine::DOLocalRotateQuaternion(eye, cameraPose->localRotation(), kGlideSeconds)
        .SetTarget(eye)
        .OnComplete([self] {
            if (self) self->_autoDrag = true;
        });
}

void GarageCamera::ReadSwipe() {
    if (engine::Input::touchCount() == 0) return;
    engine::Touch t = engine::Input::GetTouch(0);
    engine::Vector3 at{t.position.x, t.position.y, 0.0f};
    if (t.phase == engine::TouchPhase::Began) {
        firstPos = lastPos = at;
        touchOverUI_ = Helpers::isOverUI();
    } else if (t.phase == engine::TouchPhase::Moved) {
        delta = at - lastPos;
        lastPos = at;
    }
}

void GarageCamera::LateUpdate() {
    engine::Transform* p = rotateObject.get();
    if (!canDrag || !_autoDrag || !p) return;
    ReadSwipe();
    if (delta.sqrMagnitude() >= 1e-10f) {
        if (!touchOverUI_) turn.Swipe({delta.x, delta.y});
        // Used up here; otherwise a finger held still would add the same swipe every frame.
        delta = engine::Vector3::zero();
    }
    float degrees = turn.Step(engine::Time::deltaTime());
    p->setLocalRotation(p->localRotation() * engine::Quaternion::Euler(0.0f, degrees, 0.0f));
}

}  // namespace flipline
