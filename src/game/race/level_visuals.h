#pragma once
// The looks of a level's pieces as meshes: props (boxes, ramps, outlines, trees, bushes,
// rocks), checkpoint flags, the finish arch, and the backdrop (sky, sun and parallax layers).
// All shapes are swept outlines, lit by the level's sun.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/mesh.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {
class GameObject;
}

namespace flipline {

struct PropStyle {
    // box, ramp, polygon, tree, bush, rock, post, cactus, fence (size.x long from x = 0)
    std::string shape = "box";
    engine::Vector2 size{1.0f, 1.0f};
    std::vector<engine::Vector2> points;
    bool flip = false;  // ramps: rising to the left
    float z0 = -0.5f, z1 = 0.5f;
    engine::Color front = engine::Color::FromHex(0xB5834Au);
    engine::Color side = engine::Color::FromHex(0x8C6234u);
    engine::Color top = engine::Color::FromHex(0xC99A5Eu);
    uint32_t seed = 1;
};

// The outline a prop is swept from (also its collider when solid: the trunk of a cactus, the
// whole of a fence); empty for trees.
std::vector<engine::Vector2> PropOutline(const PropStyle& style);
engine::Mesh PropMesh(const PropStyle& style);

struct FlagStyle {
    float height = 2.6f;
    engine::Color cloth = engine::Color::FromHex(0xE0412Eu);
    engine::Color pole = engine::Color::FromHex(0xDADDE2u);
    float z = 0.9f;
};
engine::Mesh FlagMesh(const FlagStyle& style);

struct ArchStyle {
    float width = 3.2f;
    float height = 3.6f;
    engine::Color posts = engine::Color::FromHex(0x2B2B30u);
    engine::Color light = engine::Color::FromHex(0xF4F4F4u);
    engine::Color dark = engine::Color::FromHex(0x1A1A1Au);
    float z = 1.4f;
};
engine::Mesh FinishArchMesh(const ArchStyle& style);

struct BackdropLayer {
    std::string kind = "hills";  // hills, mountains, clouds
    engine::Color color = engine::Color::FromHex(0x5F9A6Au);
    engine::Color rim = engine::Color::clear();
    float rimHeight = 0.4f;
    float width = 90.0f;
    float height = 7.0f;
    uint32_t seed = 1;
    engine::Vector3 position{0.0f, -3.0f, 45.0f};
    float parallax = 0.5f;
    int clouds = 4;
};

struct BackdropStyle {
    engine::Color skyTop = engine::Color::FromHex(0x3D7FD6u);
    engine::Color skyBottom = engine::Color::FromHex(0xCFE6F5u);
    engine::Color ambient{0.5f, 0.5f, 0.56f, 1.0f};
    engine::Vector3 sunAngles{50.0f, -30.0f, 0.0f};
    float sunIntensity = 0.8f;
    engine::Color sunColor = engine::Color::white();
    std::vector<BackdropLayer> layers;
};
// Sky, sun and layers as children of `holder`; sets the scene's ambient light.
void BuildBackdrop(engine::GameObject& holder, const BackdropStyle& style);

// A mesh filter and lit renderer with this mesh on `g`.
void PutMesh(engine::GameObject& g, engine::Mesh mesh);

}  // namespace flipline
