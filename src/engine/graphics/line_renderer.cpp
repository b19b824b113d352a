/*
 * Turns a list of points into a camera-facing ribbon. Draw moves the points into view space,
 * measures the length along them, gives each point a left and a right edge vertex, and joins
 * neighbouring pairs into quads. Width and colour follow the distance travelled, not the point
 * index, so unevenly spaced points still blend smoothly.
 */
#include "engine/graphics/line_renderer.h"

#include <algorithm>

#include "engine/graphics/detail/graphics_world.h"
#include "engine/transform.h"

namespace engine {

// An index out of range is ignored here, and GetPosition answers it with a zero vector; neither
// grows the list.
void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions[static_cast<size_t>(index)];
}

Bounds LineRenderer::bounds() const {
    if (positions.empty()) return {};
    Bounds b(positions[0], Vector3::zero());
    for (const Vector3& p : positions)
        b.Encapsulate(p);
    // Half the wider end is added on every axis, since the ribbon can turn any way with the
    // camera.
    float w = std::max(startWidth, endWidth) * 0.5f;
    b.extents += Vector3(w, w, w);
    return useWorldSpace ? b : TransformBounds(b, transform()->localToWorldMatrix());
}

void LineRenderer::Draw(detail::RenderContext& context) const {
    const int n = positionCount();
    if (n < 2) return;
    const Matrix4x4 toView = useWorldSpace
                                 ? context.view.worldToView
                                 : context.view.worldToView * transform()->localToWorldMatrix();
    std::vector<Vector3> p(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        p[i] = toView.MultiplyPoint3x4(positions[static_cast<size_t>(i)]);
    // The closing point is a real extra entry, so a loop of 4 points has 5 here and the closing
    // segment counts towards the length.
    if (loop) p.push_back(p[0]);
    const int points = static_cast<int>(p.size());

    std::vector<float> along(static_cast<size_t>(points), 0.0f);
    for (int i = 1; i < points; ++i)
        along[i] = along[i - 1] + (p[i] - p[i - 1]).magnitude();
    // The floor keeps the division below finite when all points coincide.
    const float total = std::max(along.back(), 1e-6f);

    // Each point gets two edge vertices, across the line and across the view ray to it, so the
    // ribbon faces the camera; joints use the mean direction, widened up to twice at sharp turns.
    auto direction = [&](int a, int b) { return (p[b] - p[a]).normalized(); };
    std::vector<detail::ViewVertex> left(static_cast<size_t>(points)), right(left);
    for (int i = 0; i < points; ++i) {
        Vector3 in = i > 0 ? direction(i - 1, i) : direction(i, i + 1);
        Vector3 out = i + 1 < points ? direction(i, i + 1) : in;
        // The first and last entries of a loop are the same place, so both take the same incoming
        // and outgoing directions and the seam lines up.
        if (loop && (i == 0 || i == points - 1)) {
            in = direction(points - 2, points - 1);
            out = direction(0, 1);
        }
        Vector3 tangent = (in + out).normalized();
        // A line that folds straight back on itself has directions that cancel out, so the
        // outgoing one stands in.
        if (tangent.sqrMagnitude() < 1e-8f) tangent = out;
        // The camera is the origin of view space, so p[i] is also the view ray to the point.
        Vector3 across = Vector3::Cross(tangent, p[i]).normalized();
        // This is the cosine of half the turn: at a 90 degree corner it is 0.71 and the ribbon
        // widens 1.41 times; the floor of 0.5 is reached at 120 degrees.
        float miter = Vector3::Dot(tangent, out);
        float stretch = 1.0f / std::max(miter, 0.5f);
        float t = along[i] / total;
        float half = Mathf::LerpUnclamped(startWidth, endWidth, t) * 0.5f * stretch;
        Color c = Color::LerpUnclamped(startColor, endColor, t);
        left[i] = {p[i] + across * half, c, {}};
        right[i] = {p[i] - across * half, c, {}};
    }
    detail::DrawState state{nullptr, BlendMode::Alpha, sortingOrder, sortingOffset, false};
    for (int i = 0; i + 1 < points; ++i) {
        float depth = (p[i].z + p[i + 1].z) * 0.5f;
        context.list.AddQuad(left[i], left[i + 1], right[i + 1], right[i], state, depth);
    }
}

}  // namespace engine
