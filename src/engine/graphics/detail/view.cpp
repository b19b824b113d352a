/*
 * Turns a camera and a picture size into the numbers that projection needs, with limits that keep
 * the divisions below away from zero.
 */
#include "engine/graphics/detail/view.h"

#include <cmath>

#include "engine/graphics/camera.h"
#include "engine/transform.h"

namespace engine::detail {

View MakeView(const Camera& camera, int width, int height) {
    View v;
    v.worldToView = camera.worldToCameraMatrix();
    v.position = camera.transform()->position();
    v.nearPlane = std::max(camera.nearClipPlane, 1e-4f);
    v.farPlane = std::max(camera.farClipPlane, v.nearPlane + 1e-3f);
    v.width = std::max(width, 1);
    v.height = std::max(height, 1);
    float aspect = camera.AspectFor(v.width, v.height);
    // The clamp keeps the tangent positive and finite. At 90 degrees it is 1, so a picture 600
    // pixels high gets a focalY of 300.
    v.tanHalfY = std::tan(Mathf::Clamp(camera.fieldOfView, 1e-3f, 179.0f) * Mathf::Deg2Rad * 0.5f);
    v.tanHalfX = v.tanHalfY * aspect;
    v.focalX = v.width * 0.5f / v.tanHalfX;
    v.focalY = v.height * 0.5f / v.tanHalfY;
    return v;
}

}  // namespace engine::detail
