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

struct MeshSettings {
    // z grows away from the viewer.
    float zFront = -2.0f;
    float zBack = 2.0f;
    // Height of the lit lip drawn on the front face just under the surface.
    float lipHeight = 0.35f;
    // A closed shape's edge counts as walkable top when its outward normal is this upright.
    float topMinNormalY = 0.3f;
};

struct TerrainMesh {
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;
    std::vector<uint32_t> triangles;  // three indices each
    // One flag per triangle: part of the lit top strip (the surface band and the front lip).
    std::vector<uint8_t> topStrip;

    size_t triangleCount() const { return triangles.size() / 3; }
    void Clear();
};

// `surface` is the sampled outline: left to right for open ground, any winding for closed.
TerrainMesh BuildTerrainMesh(const std::vector<engine::Vector2>& surface, bool closed,
                             float baseDepth, const MeshSettings& settings = {});

}  // namespace terrain
