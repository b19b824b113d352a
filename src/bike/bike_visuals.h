#pragma once
// The bike's look in the 2.5D world: meshes on child objects of the bodies, so they follow the
// physics without any code of their own. The rider's look comes from its outfit (rider_look.h).
//
// The parts a player can change are kept apart so they can be swapped at run time: the paint
// (one renderer whose material colour is the paint), the tyres (one renderer per wheel) and the
// rims (a holder per wheel, scaled to the wheel, whose first child is the rim model):
//
//   BikeModelParts parts = bike::BuildBikeModel(*root, tuning, look);   // a show piece
//   parts.paint->material()->color = Color::red();
//   parts.tyres[0]->sharedMesh... / bike::MakeRimTemplate(rim).Instantiate(parts.rimHolders[0]);
//
// A race bike gets the same parts from BikePhysics::Setup (BikePhysics::visuals()).
#include <array>
#include <optional>
#include <vector>

#include "engine/graphics/mesh.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/object_template.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace bike {

namespace detail {
struct BikeParts;
}
struct BikeTuning;

// A tyre: its rubber, the colour of its tread and walls, knobs or street grooves, and an
// optional coloured band on the wall.
struct TyreLook {
    engine::Color rubber = engine::Color::FromHex(0x2A2C31u);
    engine::Color tread = engine::Color::FromHex(0x1A1B1Fu);
    bool knobby = true;
    bool grooved = false;
    std::optional<engine::Color> wall;
};

enum class RimShape {
    Spokes,      // `count` thin laced spokes
    Star,        // `count` broad cast arms
    Disc,        // a closed cover
    ForkedArms,  // `count` arms that fork in two before the band
    PairedArms,  // `count` pairs of thin parallel arms
};

struct RimLook {
    RimShape shape = RimShape::Spokes;
    int count = 6;
};

struct BikeLook {
    engine::Color frame = engine::Color::FromHex(0x2E2E33u);
    // The paint: tank, fenders and side panel.
    engine::Color tank = engine::Color::FromHex(0xE8541Eu);
    engine::Color seat = engine::Color::FromHex(0x17171Au);
    engine::Color metal = engine::Color::FromHex(0xB8BCC2u);
    // The rims' metal.
    engine::Color rim = engine::Color::FromHex(0x9AA0A8u);
    TyreLook tyre;
    RimLook rims;
    // The racing number on the side board (none when 0).
    int number = 0;
};

// Outlines shared by the bike's and the rider's meshes.
std::vector<engine::Vector2> CapsuleOutline(engine::Vector2 from, engine::Vector2 to,
                                            float thickness, int pointsPerEnd = 6);
std::vector<engine::Vector2> DiscOutline(engine::Vector2 centre, float radius, int points = 24);
// An outline swept from z0 to z1 in one colour (sides a little darker, tops a little lighter).
engine::Mesh Slab(const std::vector<engine::Vector2>& outline, float z0, float z1,
                  engine::Color color);

// A tyre of the given radius around the wheel's centre, open in the middle for the rim.
engine::Mesh TyreMesh(float radius, const TyreLook& look);
// A rim for a wheel of radius 1 (its holder is scaled to the wheel), in white for its
// renderer's material colour to tint.
engine::Mesh RimMesh(const RimLook& look);
// The rim as a template: one object "Rim" with the mesh.
engine::ObjectTemplate MakeRimTemplate(const RimLook& look);

// The renderers and holders of the changeable parts; rear wheel first.
struct BikeModelParts {
    engine::MeshRenderer* paint = nullptr;
    std::array<engine::MeshRenderer*, 2> tyres{};
    std::array<engine::Transform*, 2> rimHolders{};
};

// The bike's meshes without bodies, under `root` and posed by it: "Chassis", "RearWheel" and
// "FrontWheel" children at the places the race bike's bodies take at rest.
BikeModelParts BuildBikeModel(engine::GameObject& root, const BikeTuning& tuning,
                              const BikeLook& look);
// Where the wheels touch the ground at rest, below the root (negative).
float GroundBelowRoot(const BikeTuning& tuning);

namespace detail {
// Adds the chassis and wheel meshes to a freshly built bike.
BikeModelParts AddBikeVisuals(const BikeParts& parts, const BikeTuning& tuning,
                              const BikeLook& look);
}  // namespace detail

}  // namespace bike
