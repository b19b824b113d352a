#pragma once
// The showroom's room: a tiled floor with a polished stage, walls all round (the camera turns
// a full circle), the roller door, the workbench and tool wall, tyre stacks and barrels, the
// sign and posters, ceiling lamps, and the two turntables the bike and rider stand on.
#include "engine/math/vector3.h"

namespace engine {
class Transform;
}

namespace flipline {

struct GarageLayout {
    // The spots' centres on the floor; the turntables' tops are kTurntableTop above it.
    engine::Vector3 bikeSpot{-1.55f, 0.0f, 0.6f};
    engine::Vector3 riderSpot{2.05f, 0.0f, 0.9f};
    static constexpr float kTurntableTop = 0.18f;
    static constexpr float kBikeTurntable = 1.4f;
    static constexpr float kRiderTurntable = 0.8f;
};

// Builds the room under `parent` (or at the scene's root).
void BuildGarageRoom(const GarageLayout& layout, engine::Transform* parent = nullptr);

}  // namespace flipline
