/*
 * Draws a mesh shifted by a share of the camera's position, and repeats it along x when a tile
 * width is set. The shift is worked out afresh from the view in each draw and the Transform is
 * left alone, so several cameras can each see their own placement.
 */
#include "engine/graphics/parallax_layer.h"

#include <cmath>

#include "engine/application.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/detail/mesh_drawing.h"
#include "engine/transform.h"

namespace engine {

namespace {
constexpr int kMaxTiles = 64;  // a runaway zoom-out cannot flood the frame
}

// With a factor of 0.5 and the camera at x = 10, the layer is drawn 5 to the right of its own
// place. z is not shifted, so its depth stays put.
Vector3 ParallaxLayer::PositionFor(Vector3 cameraPosition) const {
    return transform()->position() +
           Vector3(cameraPosition.x * parallax.x, cameraPosition.y * parallax.y, 0.0f);
}

Vector3 ParallaxLayer::PositionFor(const Camera& camera) const {
    return PositionFor(camera.transform()->position());
}

void ParallaxLayer::Draw(detail::RenderContext& context) const {
    if (!mesh || mesh->triangleCount() == 0) return;
    if (detail > QualitySettings::backgroundDetail()) return;
    const detail::View& view = context.view;
    Vector3 shift = PositionFor(view.position) - transform()->position();
    // The shift is multiplied on the left, so it applies in world units after the object's own
    // rotation and scale.
    Matrix4x4 placed = Matrix4x4::TRS(shift, Quaternion::identity(), Vector3::one()) *
                       transform()->localToWorldMatrix();

    detail::MeshLook look;
    look.color = color;
    look.lit = lit;
    look.sortingOrder = sortingOrder;
    look.depthBias = sortingOffset;

    int first = 0, last = 0;
    if (tileWidth > 0.0f) {
        // The tiles that can reach the visible width at the layer's depth.
        Bounds one = TransformBounds(mesh->bounds(), placed);
        // Never less than the near plane, so a layer level with or behind the camera still gives a
        // positive half width.
        float distance = std::max(one.center.z - view.position.z, view.nearPlane);
        float half = distance * view.tanHalfX;
        float left = view.position.x - half, right = view.position.x + half;
        // With a view from -10 to 10, a mesh from -2 to 2 and a tile width of 4, first is ceil(-12
        // / 4) = -3 and last is floor(12 / 4) = 3. If no tile reaches the view, last falls below
        // first and the loop draws nothing.
        first = static_cast<int>(std::ceil((left - one.max().x) / tileWidth));
        last = static_cast<int>(std::floor((right - one.min().x) / tileWidth));
        // Counts from the left, so tiles beyond the limit are missing on the right.
        if (last - first >= kMaxTiles) last = first + kMaxTiles - 1;
    }
    for (int k = first; k <= last; ++k) {
        Matrix4x4 tile =
            Matrix4x4::TRS({k * tileWidth, 0, 0}, Quaternion::identity(), Vector3::one()) * placed;
        detail::DrawMesh(context, *mesh, tile, look);
    }
}

}  // namespace engine
