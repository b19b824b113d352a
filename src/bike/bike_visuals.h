#pragma once
// The bike's look in the 2.5D world: meshes on child objects of the bodies, so they follow the
// physics without any code of their own. The rider's look comes from its outfit (rider_look.h).
#include <vector>

#include "engine/graphics/mesh.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace bike {

namespace detail {
struct BikeParts;
}
struct BikeTuning;

struct BikeLook {
    engine::Color frame = engine::Color::FromHex(0x2E2E33u);
    engine::Color tank = engine::Color::FromHex(0xE8541Eu);
    engine::Color seat = engine::Color::FromHex(0x17171Au);
    engine::Color metal = engine::Color::FromHex(0xB8BCC2u);
    engine::Color tyre = engine::Color::FromHex(0x1C1C1Cu);
    engine::Color rim = engine::Color::FromHex(0x9AA0A8u);
};

// Outlines shared by the bike's and the rider's meshes.
std::vector<engine::Vector2> CapsuleOutline(engine::Vector2 from, engine::Vector2 to,
                                            float thickness, int pointsPerEnd = 6);
std::vector<engine::Vector2> DiscOutline(engine::Vector2 centre, float radius, int points = 24);
// An outline swept from z0 to z1 in one colour (sides a little darker, tops a little lighter).
engine::Mesh Slab(const std::vector<engine::Vector2>& outline, float z0, float z1,
                  engine::Color color);

namespace detail {
// Adds the chassis and wheel meshes to a freshly built bike.
void AddBikeVisuals(const BikeParts& parts, const BikeTuning& tuning, const BikeLook& look);
}  // namespace detail

}  // namespace bike
