/*
 * Draws the bike as flat outlines in the x-y plane, each extruded along z into a coloured slab.
 * The outline helpers supply points, Slab extrudes and shades them, and the chassis and wheel
 * builders append slabs into one mesh per body. AddBikeVisuals hangs those meshes under the
 * bodies. Sizes follow the tuning and the rider's joint points, so the picture has to stay in step
 * with the colliders built from the same values.
 */
#include "bike/bike_visuals.h"

#include <cmath>
#include <memory>

#include "bike/bike_tuning.h"
#include "bike/detail/bike_builder.h"
#include "bike/detail/rider_geometry.h"
#include "engine/game_object.h"
#include "engine/graphics/extrusion.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/rigidbody2d.h"

namespace bike {

using engine::Color;
using engine::Mesh;
using engine::Vector2;

namespace {

// Factors above 1 brighten, so each channel is capped at 1: 0.9 * 1.15 = 1.035 becomes 1. Alpha is
// left as it is.
Color Shade(Color c, float f) {
    return {std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), c.a};
}

void Show(engine::GameObject* owner, const char* name, Mesh mesh) {
    auto* g = engine::GameObject::Create(name, owner->transform());
    g->AddComponent<engine::MeshFilter>()->setSharedMesh(std::make_shared<Mesh>(std::move(mesh)));
    // The material stays white because the colours are already in the mesh.
    g->AddComponent<engine::MeshRenderer>()->setSharedMaterial(
        std::make_shared<engine::Material>(Color::white(), name));
}

// A thin bar from a to b, as a rotated rectangle.
std::vector<Vector2> Bar(Vector2 a, Vector2 b, float width) {
    Vector2 d = (b - a).normalized();
    // n is half the width at right angles to the bar, so the corners run counter-clockwise from
    // a's right side.
    Vector2 n{-d.y * width * 0.5f, d.x * width * 0.5f};
    return {a - n, b - n, b + n, a + n};
}

Mesh ChassisMesh(const BikeTuning& t, const BikeLook& look) {
    float half = t.wheelbase * 0.5f;
    // Must equal the axle height used in BuildChassisAndWheels, or the fork and swing arm would
    // miss the wheel hubs.
    const float axleY = -0.42f;
    detail::RiderPoints rider;
    // The same five points as the chassis collider; change both together so that what is seen is
    // what collides.
    Mesh m = Slab({{-half * 0.95f, -0.12f},
                   {half * 0.8f, -0.16f},
                   {half * 0.95f, 0.22f},
                   {half * 0.4f, 0.36f},
                   {-half * 0.8f, 0.26f}},
                  -0.18f, 0.18f, look.frame);
    m.Append(Slab({{-0.1f, 0.28f}, {0.42f, 0.3f}, {0.55f, 0.46f}, {0.12f, 0.52f}, {-0.16f, 0.42f}},
                  -0.24f, 0.24f, look.tank));
    m.Append(Slab({{-half * 0.98f, 0.24f}, {-0.12f, 0.3f}, {-0.12f, 0.38f}, {-half * 0.9f, 0.36f}},
                  -0.2f, 0.2f, look.seat));
    Vector2 steeringHead{half * 0.82f, 0.32f};
    m.Append(Slab(CapsuleOutline(steeringHead, {half, axleY}, 0.08f), -0.26f, -0.2f, look.metal));
    m.Append(
        Slab(CapsuleOutline({-0.05f, -0.05f}, {-half, axleY}, 0.1f), -0.22f, -0.16f, look.metal));
    // Ends at the rider's hand point, where the hand's hinge pins the lower arm.
    m.Append(Slab(CapsuleOutline(steeringHead, rider.hand, 0.05f), -0.3f, -0.25f, look.metal));
    m.Append(Slab(CapsuleOutline({-0.05f, -0.12f}, {-half * 1.05f, 0.02f}, 0.09f), -0.3f, -0.22f,
                  Shade(look.metal, 0.8f)));
    return m;
}

Mesh WheelMesh(const BikeTuning& t, const BikeLook& look) {
    float r = t.wheelRadius;
    // Lower z is nearer the viewer. Each smaller layer reaches further forward than the one before
    // (-0.11, -0.125, -0.13, -0.14, -0.15), so none is hidden by the larger disc behind it.
    Mesh m = Slab(DiscOutline({}, r, 28), -0.11f, 0.11f, look.tyre);
    m.Append(Slab(DiscOutline({}, r * 0.74f, 24), -0.125f, -0.11f, look.rim));
    m.Append(Slab(DiscOutline({}, r * 0.64f, 24), -0.13f, -0.125f, Shade(look.tyre, 1.6f)));
    // Spokes make the turning visible.
    for (int i = 0; i < 6; ++i) {
        float a = i * engine::Mathf::PI / 3.0f;
        Vector2 tip{std::cos(a) * r * 0.66f, std::sin(a) * r * 0.66f};
        m.Append(Slab(Bar({}, tip, 0.035f), -0.14f, -0.13f, look.rim));
    }
    m.Append(Slab(DiscOutline({}, r * 0.14f, 12), -0.15f, -0.13f, look.metal));
    return m;
}

}  // namespace

// Two half circles joined by straight sides, counter-clockwise. From (0, 0) to (1, 0) with
// thickness 0.2, the first arc runs from (1, -0.1) to (1, 0.1) and the second from (0, 0.1) to (0,
// -0.1). Both ends of an arc are included, hence the division by pointsPerEnd - 1, which needs at
// least two points.
std::vector<Vector2> CapsuleOutline(Vector2 from, Vector2 to, float thickness, int pointsPerEnd) {
    Vector2 d = to - from;
    float angle = std::atan2(d.y, d.x);
    float r = thickness * 0.5f;
    std::vector<Vector2> out;
    for (int end = 0; end < 2; ++end) {
        Vector2 c = end == 0 ? to : from;
        float start = angle - engine::Mathf::PI * 0.5f + end * engine::Mathf::PI;
        for (int k = 0; k < pointsPerEnd; ++k) {
            float a = start + engine::Mathf::PI * k / (pointsPerEnd - 1);
            out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
        }
    }
    return out;
}

std::vector<Vector2> DiscOutline(Vector2 centre, float radius, int points) {
    std::vector<Vector2> out;
    for (int i = 0; i < points; ++i) {
        // Stops one step short of the full turn, so the first point is not repeated at the end.
        float a = 2.0f * engine::Mathf::PI * i / points;
        out.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return out;
}

Mesh Slab(const std::vector<Vector2>& outline, float z0, float z1, Color color) {
    engine::ExtrudedShape shape = engine::ExtrudedShape::Polygon(outline, z0, z1);
    shape.frontColor = color;
    shape.sideColor = Shade(color, 0.75f);
    shape.topColor = Shade(color, 1.15f);
    return engine::Extrusion::Build(shape);
}

namespace detail {

void AddBikeVisuals(const BikeParts& parts, const BikeTuning& tuning, const BikeLook& look) {
    Show(parts.chassis->gameObject(), "ChassisMesh", ChassisMesh(tuning, look));
    // Built once; each Show call below takes its own copy of the mesh.
    Mesh wheel = WheelMesh(tuning, look);
    Show(parts.rearWheel->gameObject(), "WheelMesh", wheel);
    Show(parts.frontWheel->gameObject(), "WheelMesh", wheel);
}

}  // namespace detail

}  // namespace bike
