#pragma once
// The ground's 2.5D mesh as plain data (the world renderer uploads it): a front face at zFront
// facing the viewer, a top strip along the walkable surface swept from zFront to zBack, and
// for closed shapes the remaining side walls. Each triangle (a, b, c) is wound so that
// (b - a) x (c - a) points along its normal; every face has its own vertices (flat shading).
#include <cstdint>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace terrain {

// What the ground's surface is made of: its top layer on the front face and what hangs from
// it (grass tufts, sand, snow drifts, rock, a lava crust with glowing cracks).
enum class Surface : uint8_t { Grass, Sand, Snow, Rock, Lava };

// What colour a triangle takes (the renderer's palette, terrain_render.h).
enum class Shade : uint8_t {
    Top,       // the walkable band, swept in depth
    Edge,      // the lit edge along the front of the surface
    Layer,     // the surface's own layer on the front face
    Hanging,   // tufts, drifts and shards below it
    Stratum1,  // strata, darker with depth
    Stratum2,
    Stratum3,
    Deep,   // down to the base
    Side,   // walls of closed shapes
    Front,  // the front of closed shapes
    StoneDark,
    StoneLight,
    Glow,  // lava under the crust
};

struct MeshSettings {
    // z grows away from the viewer.
    float zFront = -2.0f;
    float zBack = 2.0f;
    // Thickness of the surface's own layer on the front face, just under the surface.
    float lipHeight = 0.35f;
    Surface surface = Surface::Grass;
    // A closed shape's edge counts as walkable top when its outward normal is this upright.
    float topMinNormalY = 0.3f;
};

struct TerrainMesh {
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;
    std::vector<uint32_t> triangles;  // three indices each
    // One flag per triangle: part of the lit top strip (the surface band, the edge and the
    // surface's layer on the front).
    std::vector<uint8_t> topStrip;
    // One per triangle.
    std::vector<Shade> shades;

    size_t triangleCount() const { return triangles.size() / 3; }
    void Clear();
};

// `surface` is the sampled outline: left to right for open ground, any winding for closed.
TerrainMesh BuildTerrainMesh(const std::vector<engine::Vector2>& surface, bool closed,
                             float baseDepth, const MeshSettings& settings = {});

}  // namespace terrain
