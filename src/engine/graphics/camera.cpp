/*
 * Registers enabled cameras with the graphics world and converts points between world, viewport
 * and screen space. World points pass through the view and projection matrices, and the way back
 * is worked out directly from the field of view and aspect. Screen conversions scale viewport ones
 * by the pixel size of the target texture or the screen. Render hands the camera to the graphics
 * world together with the running Presentation's device.
 */
#include "engine/graphics/camera.h"

#include <cmath>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/graphics/detail/graphics_world.h"
#include "engine/render/presentation.h"
#include "engine/render/texture.h"
#include "engine/transform.h"

namespace engine {

Camera* Camera::main() {
    auto* world = detail::GraphicsWorld::Find();
    if (!world) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : world->cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        // A tagged camera wins at once, even if an untagged one came earlier in the list; the
        // first enabled one is only the fallback.
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (auto* world = detail::GraphicsWorld::Find())
        for (Camera* c : world->cameras())
            if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

void Camera::OnEnable() {
    detail::GraphicsWorld::Get().Add(this);
}

void Camera::OnDisable() {
    if (auto* world = detail::GraphicsWorld::Find()) world->Remove(this);
}

Camera::~Camera() {
    // Covers a camera destroyed while still registered. After a normal OnDisable this is a second
    // Remove for the same camera, so Remove has to accept one it no longer holds.
    if (auto* world = detail::GraphicsWorld::Find()) world->Remove(this);
}

int Camera::pixelWidth() const {
    return targetTexture ? targetTexture->width() : Screen::width();
}

int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height() : Screen::height();
}

float Camera::AspectFor(int width, int height) const {
    // A set aspect wins only when above 0, which is why ResetAspect stores 0. Otherwise 1920 by
    // 1080 gives about 1.78, and a height of 0 gives 1 instead of a division by zero.
    if (aspectOverride_ > 0.0f) return aspectOverride_;
    return height > 0 ? float(width) / float(height) : 1.0f;
}

float Camera::aspect() const {
    return AspectFor(pixelWidth(), pixelHeight());
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    // Scale does not change what a camera sees.
    return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return cameraToWorldMatrix().inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = projectionMatrix() * Vector4{v.x, v.y, v.z, 1.0f};
    // Keeps the division finite when w is almost zero, as for a point level with the camera.
    float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // Maps -1..1 to 0..1, so a point straight ahead lands on 0.5. The z is the view distance and
    // not the projected depth, which lets ViewportToWorldPoint undo the conversion.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    // Half the view's height at distance 1. With a field of view of 60 this is about 0.577, so at
    // z = 10 the top edge (vp.y = 1) lies 5.77 above the axis and vp.y = 0.5 lies on it.
    float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    Vector3 view{(vp.x * 2.0f - 1.0f) * tanHalf * aspect() * vp.z,
                 (vp.y * 2.0f - 1.0f) * tanHalf * vp.z, vp.z};
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 vp = WorldToViewportPoint(world);
    return {vp.x * pixelWidth(), vp.y * pixelHeight(), vp.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    // Only x and y are scaled; z is already a distance.
    return ViewportToWorldPoint(
        {screen.x / float(pixelWidth()), screen.y / float(pixelHeight()), screen.z});
}

Ray Camera::ViewportPointToRay(Vector3 vp) const {
    // The incoming z is ignored. The near plane must be above 0, or this point would fall on the
    // camera and leave the ray without a direction.
    Vector3 onNear = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    return Ray(onNear, onNear - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay({screen.x / float(pixelWidth()), screen.y / float(pixelHeight()), 0});
}

bool Camera::Render() {
    Presentation* p = Presentation::Instance();
    if (!p || !p->ok()) return false;
    auto& world = detail::GraphicsWorld::Get();
    RenderStats stats;
    bool ok = world.RenderCamera(*this, p->device(), stats);
    if (ok) {
        stats.cameras = 1;
        // Replaced only after a successful draw, so a failed one keeps the previous numbers.
        world.lastStats = stats;
    }
    return ok;
}

}  // namespace engine
