#pragma once
// The looks of the hazards and moving pieces: crates and their debris, spikes, saw blades,
// bumper pads, speed chevrons, platforms, the holder's cradle, rail segments, zipline towers,
// ropes and coils, logs, barriers, boulders, gates and a turning sign. Each is a few swept
// outlines, lit by the level's sun (tops catch the light), in colours that read against the
// level palettes: steel, warning yellow, red, wood.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/mesh.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {
class GameObject;
}

namespace flipline {

struct PieceLookStyle {
    // One of PieceLookShapes().
    std::string shape = "crate";
    // Width and height; for "rope" the far end relative to the near one.
    engine::Vector2 size{1.0f, 1.0f};
    float z0 = -0.5f, z1 = 0.5f;
    engine::Color color = engine::Color::white();
    engine::Color accent = engine::Color::white();
    // Teeth, chevrons, coils: how many.
    int count = 0;
};

const std::vector<std::string>& PieceLookShapes();
// The colours and count a shape has unless the level sets them.
PieceLookStyle PieceLookDefaults(const std::string& shape);
// Saw blades, boulders and coils are centred on their origin; logs too; the rest stand on it.
engine::Mesh PieceLookMesh(const PieceLookStyle& style);

// A mesh filter and renderer for the look; `glow` draws it unlit (neon arrows, lamps).
void PutPieceLook(engine::GameObject& g, const PieceLookStyle& style, bool glow);

}  // namespace flipline
