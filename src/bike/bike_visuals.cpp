/*
 * Builds the bike's visible meshes and hangs them on its chassis and wheel objects. Flat outlines
 * are swept between two depths into solid pieces, and the pieces are joined into one mesh per
 * part. AddVisuals puts the whole set together both for the simulated bike and for a display model
 * without bodies, so the two match for the same tuning and look. Tyres are made at their real
 * radius, while rims are made for a wheel of radius 1 and scaled by a holder object.
 */
#include "bike/bike_visuals.h"

#include <cmath>
#include <memory>

#include "bike/bike_tuning.h"
#include "bike/detail/bike_builder.h"
#include "bike/detail/chassis_meshes.h"
#include "bike/outline.h"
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

constexpr float kPi = engine::Mathf::PI;

// Brightening stops at 1 per channel, and alpha is kept. A factor of 0.75 turns 0.8 into 0.6.
Color Shade(Color c, float f) {
    return {std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), c.a};
}

engine::MeshRenderer* Show(engine::GameObject* owner, const char* name, std::shared_ptr<Mesh> mesh,
                           Color tint = Color::white()) {
    auto* g = engine::GameObject::Create(name, owner->transform());
    g->AddComponent<engine::MeshFilter>()->setSharedMesh(std::move(mesh));
    auto* renderer = g->AddComponent<engine::MeshRenderer>();
    // Each piece gets a material of its own, so recolouring one leaves the others alone even where
    // they share a mesh.
    renderer->setSharedMaterial(std::make_shared<engine::Material>(tint, name));
    // Every piece is a closed extrusion: its far faces never show.
    renderer->cullBackFaces = true;
    return renderer;
}

Vector2 Polar(float r, float a) {
    return {r * std::cos(a), r * std::sin(a)};
}

// A thin bar from a to b, as a rotated rectangle.
std::vector<Vector2> Bar(Vector2 a, Vector2 b, float width) {
    Vector2 d = (b - a).normalized();
    // Half the width, at right angles to the bar; the corners lie this far to either side of a and
    // b.
    Vector2 n{-d.y * width * 0.5f, d.x * width * 0.5f};
    return {a - n, b - n, b + n, a + n};
}

// A swept outline with its own wall colour.
Mesh Walled(const std::vector<Vector2>& outline, float z0, float z1, Color face, Color walls) {
    engine::ExtrudedShape shape = engine::ExtrudedShape::Polygon(outline, z0, z1);
    shape.frontColor = face;
    shape.sideColor = walls;
    shape.topColor = walls;
    return engine::Extrusion::Build(shape);
}

// An annulus between radii r0 and r1 around the origin, in `segments` pieces.
void AppendRing(Mesh& m, float r0, float r1, float z0, float z1, Color c, int segments) {
    // Each piece is a four-cornered outline, so the ring needs no shape with a hole. Its edges are
    // straight: 24 segments turn 15 degrees each.
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * float(i) / float(segments);
        float a1 = 2 * kPi * float(i + 1) / float(segments);
        m.Append(Slab({Polar(r0, a0), Polar(r0, a1), Polar(r1, a1), Polar(r1, a0)}, z0, z1, c));
    }
}

struct WheelVisuals {
    engine::MeshRenderer* tyre = nullptr;
    engine::Transform* rimHolder = nullptr;
};

WheelVisuals AddWheel(engine::GameObject* wheel, std::shared_ptr<Mesh> tyre, const BikeTuning& t,
                      const BikeLook& look) {
    WheelVisuals v;
    v.tyre = Show(wheel, "TyreMesh", std::move(tyre));
    auto ring = std::make_shared<Mesh>();
    // The ring starts inside the tyre's inner edge (0.7 against 0.74 of the radius) and ends
    // kOutlineWidth beyond the tread, so that much shows around the wheel.
    AppendFlatRing(*ring, {}, t.wheelRadius * 0.7f, t.wheelRadius + kOutlineWidth,
                   detail::ChassisMeshesBehind());
    AddOutline(*wheel, std::move(ring));
    auto* holder = engine::GameObject::Create("RimHolder", wheel->transform());
    // Only x and y are scaled, so a rim keeps its thickness on any wheel. With a radius of 0.4 its
    // outer edge of 0.74 lands at 0.296, exactly where the tyre begins.
    holder->transform()->setLocalScale({t.wheelRadius, t.wheelRadius, 1.0f});
    v.rimHolder = holder->transform();
    engine::GameObject* rim = MakeRimTemplate(look.rims).Instantiate(v.rimHolder);
    // The rim's band and arms are white in the mesh, which lets this colour tint them.
    if (auto* r = rim->GetComponent<engine::MeshRenderer>()) r->material()->color = look.rim;
    return v;
}

BikeModelParts AddVisuals(engine::GameObject* chassis, engine::GameObject* rear,
                          engine::GameObject* front, const BikeTuning& t, const BikeLook& look) {
    BikeModelParts parts;
    detail::ChassisMeshes meshes = detail::BuildChassisMeshes(t, look);
    Show(chassis, "ChassisMesh", std::make_shared<Mesh>(std::move(meshes.hardware)));
    parts.paint =
        Show(chassis, "PaintMesh", std::make_shared<Mesh>(std::move(meshes.paint)), look.tank);
    Show(chassis, "PlateMesh", std::make_shared<Mesh>(std::move(meshes.plates)));
    AddOutline(*chassis, std::make_shared<Mesh>(std::move(meshes.outline)));
    // One tyre mesh serves both wheels, as they have the same radius and look.
    auto tyre = std::make_shared<Mesh>(TyreMesh(t.wheelRadius, look.tyre));
    // Sets the order of the returned arrays: index 0 is the rear wheel, 1 the front.
    engine::GameObject* wheels[2] = {rear, front};
    for (size_t i = 0; i < 2; ++i) {
        WheelVisuals v = AddWheel(wheels[i], tyre, t, look);
        parts.tyres[i] = v.tyre;
        parts.rimHolders[i] = v.rimHolder;
    }
    return parts;
}

}  // namespace

// Walks a half circle around the far end, then one around the near end; the straight sides are the
// jumps between them. From (0,0) to (1,0) with thickness 0.2 and 3 points per end: (1,-0.1),
// (1.1,0), (1,0.1), (0,0.1), (-0.1,0), (0,-0.1). pointsPerEnd must be at least 2, since the step
// divides by pointsPerEnd - 1.
std::vector<Vector2> CapsuleOutline(Vector2 from, Vector2 to, float thickness, int pointsPerEnd) {
    Vector2 d = to - from;
    float angle = std::atan2(d.y, d.x);
    float r = thickness * 0.5f;
    std::vector<Vector2> out;
    for (int end = 0; end < 2; ++end) {
        Vector2 c = end == 0 ? to : from;
        float start = angle - kPi * 0.5f + end * kPi;
        for (int k = 0; k < pointsPerEnd; ++k) {
            float a = start + kPi * k / (pointsPerEnd - 1);
            out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
        }
    }
    return out;
}

// The first point is not repeated at the end: 4 points lie at 0, 90, 180 and 270 degrees.
std::vector<Vector2> DiscOutline(Vector2 centre, float radius, int points) {
    std::vector<Vector2> out;
    for (int i = 0; i < points; ++i) {
        float a = 2.0f * kPi * i / points;
        out.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return out;
}

Mesh Slab(const std::vector<Vector2>& outline, float z0, float z1, Color color) {
    // Darker walls set the edges of a piece off from its face.
    return Walled(outline, z0, z1, color, Shade(color, 0.75f));
}

// Joins 24 wedges of 15 degrees. On a knobby tyre the wedge stops at 0.92 of the radius and
// carries a block up to the full radius, so the gaps between blocks form the tread.
Mesh TyreMesh(float r, const TyreLook& look) {
    const int segments = 24;
    const float inner = r * 0.74f, base = look.knobby ? r * 0.92f : r;
    const float depth = 0.11f;
    Mesh m;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * float(i) / float(segments);
        float a1 = 2 * kPi * float(i + 1) / float(segments);
        std::vector<Vector2> piece{Polar(inner, a0), Polar(inner, a1), Polar(base, a1)};
        if (look.knobby) {
            // Leaves 22% of the wedge free on each side: 3.3 of 15 degrees, so the top of a block
            // spans 8.4.
            float inset = (a1 - a0) * 0.22f;
            piece.push_back(Polar(r, a1 - inset));
            piece.push_back(Polar(r, a0 + inset));
        }
        piece.push_back(Polar(base, a0));
        m.Append(Walled(piece, -depth, depth, look.rubber, look.tread));
    }
    // Bands on both walls: a street tyre's groove, a coloured wall.
    auto bands = [&](float r0, float r1, Color c) {
        // Each band starts at the tyre's face and stands 0.004 out from it, so the two surfaces do
        // not lie in the same plane.
        AppendRing(m, r0, r1, -depth - 0.004f, -depth, c, 20);
        AppendRing(m, r0, r1, depth, depth + 0.004f, c, 20);
    };
    if (look.grooved) bands(r * 0.9f, r * 0.93f, look.tread);
    if (look.wall) bands(r * 0.79f, r * 0.87f, *look.wall);
    return m;
}

// All radii here are fractions of the wheel's radius, but depths are real sizes, because the
// holder leaves z unscaled.
Mesh RimMesh(const RimLook& look) {
    Color white = Color::white();
    Color hubGrey = Color(0.82f, 0.83f, 0.86f, 1.0f);
    // Arms end just inside the ring, which starts at 0.66, so the two overlap and leave no gap.
    const float band = 0.67f;
    Mesh m;
    AppendRing(m, 0.66f, 0.74f, -0.07f, 0.07f, white, 24);
    m.Append(Slab(DiscOutline({}, 0.13f, 14), -0.12f, 0.12f, hubGrey));
    // At least one arm, which also keeps the angle below from dividing by zero.
    int n = std::max(look.count, 1);
    auto arm = [&](Vector2 a, Vector2 b, float width, float z0, float z1) {
        m.Append(Slab(Bar(a, b, width), z0, z1, white));
    };
    for (int i = 0; i < n; ++i) {
        // The first arm points straight down and the rest follow counter-clockwise; with 4 arms
        // they stand at -90, 0, 90 and 180 degrees.
        float a = -kPi * 0.5f + 2 * kPi * float(i) / float(n);
        switch (look.shape) {
            case RimShape::Spokes: {
                // Laced: every other spoke runs from the far flange.
                float z = i % 2 == 0 ? -0.05f : 0.03f;
                float width = n > 16 ? 0.022f : 0.035f;
                // The hub end is turned 0.3 rad (about 17 degrees) from the rim end, one way for
                // even spokes and the other for odd, so neighbours slant against each other. Their
                // depths, -0.05 to -0.03 and 0.03 to 0.05, keep them from cutting through one
                // another.
                arm(Polar(0.1f, a + (i % 2 == 0 ? 0.3f : -0.3f)), Polar(band, a), width, z,
                    z + 0.02f);
                break;
            }
            case RimShape::Star:
                // The angle narrows outwards but the arm does not: it is about 0.10 wide at the
                // hub and 0.12 at the ring.
                m.Append(Slab({Polar(0.12f, a - 0.42f), Polar(band, a - 0.09f),
                               Polar(band, a + 0.09f), Polar(0.12f, a + 0.42f)},
                              -0.04f, 0.04f, white));
                break;
            case RimShape::ForkedArms: {
                Vector2 fork = Polar(0.42f, a);
                arm(Polar(0.1f, a), fork, 0.065f, -0.04f, 0.04f);
                // The branches are slightly thinner than the stem (0.035 against 0.04), so their
                // faces do not coincide where they overlap at the fork.
                arm(fork, Polar(band, a - 0.17f), 0.045f, -0.035f, 0.035f);
                arm(fork, Polar(band, a + 0.17f), 0.045f, -0.035f, 0.035f);
                break;
            }
            case RimShape::PairedArms:
                for (float side : {-1.0f, 1.0f}) {
                    // Moves each bar 0.035 sideways. Being 0.034 wide, the two run parallel with a
                    // gap of 0.036 between them.
                    Vector2 off = Polar(0.035f, a + side * kPi * 0.5f);
                    arm(Polar(0.11f, a) + off, Polar(band, a) + off, 0.034f, -0.035f, 0.035f);
                }
                break;
            // The disc is one piece whatever the count, so it is added once after the loop.
            case RimShape::Disc:
                break;
        }
    }
    if (look.shape == RimShape::Disc) {
        m.Append(Slab(DiscOutline({}, band, 28), -0.025f, 0.025f, white));
        Color dimple = Color(0.62f, 0.64f, 0.68f, 1.0f);
        for (int i = 0; i < 8; ++i) {
            Vector2 at = Polar(0.42f, 2 * kPi * float(i) / 8.0f);
            // Thicker than the disc, so each spot stands out 0.007 on both faces.
            m.Append(Slab(DiscOutline(at, 0.065f, 10), -0.032f, 0.032f, dimple));
        }
    }
    return m;
}

engine::ObjectTemplate MakeRimTemplate(const RimLook& look) {
    auto mesh = std::make_shared<Mesh>(RimMesh(look));
    // The factory holds on to the mesh, so instances share it and it lives as long as the template
    // needs it. The material is made per instance, so each rim can have its own colour.
    return engine::ObjectTemplate::FromFactory("Rim", [mesh](engine::GameObject& root) {
        root.AddComponent<engine::MeshFilter>()->setSharedMesh(mesh);
        auto* renderer = root.AddComponent<engine::MeshRenderer>();
        renderer->setSharedMaterial(std::make_shared<engine::Material>(Color::white(), "Rim"));
        renderer->cullBackFaces = true;
    });
}

// Places the wheels half a wheelbase to either side of the root: 1.45 gives -0.725 for the rear
// and 0.725 for the front.
BikeModelParts BuildBikeModel(engine::GameObject& root, const BikeTuning& t, const BikeLook& look) {
    float half = t.wheelbase * 0.5f;
    auto* chassis = engine::GameObject::Create("Chassis", root.transform());
    auto* rear = engine::GameObject::Create("RearWheel", root.transform());
    rear->transform()->setLocalPosition({-half, detail::kAxleY, 0.0f});
    auto* front = engine::GameObject::Create("FrontWheel", root.transform());
    front->transform()->setLocalPosition({half, detail::kAxleY, 0.0f});
    return AddVisuals(chassis, rear, front, t, look);
}

float GroundBelowRoot(const BikeTuning& t) {
    // The height of the tyres' lowest point relative to the root, negative when it lies below. The
    // outline, which reaches a little lower, is not counted.
    return detail::kAxleY - t.wheelRadius;
}

namespace detail {

// The meshes become children of the body objects and so move with them, with no update code here.
BikeModelParts AddBikeVisuals(const BikeParts& parts, const BikeTuning& tuning,
                              const BikeLook& look) {
    return AddVisuals(parts.chassis->gameObject(), parts.rearWheel->gameObject(),
                      parts.frontWheel->gameObject(), tuning, look);
}

}  // namespace detail

}  // namespace bike
