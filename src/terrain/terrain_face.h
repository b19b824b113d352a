#pragma once
// The front face of open ground, as seen from the side: under the surface line a lit edge, the
// surface's own thick layer (grass, sand, snow, rock or a lava crust, with its tufts, drifts or
// cracks hanging below it), then strata that follow the surface and darken with depth, stones
// in the upper ones, and the deep fill down to the base. Built in columns a fixed width apart,
// left to right, so the runs of triangles the renderer culls stay compact.
#include <vector>

#include "engine/math/vector2.h"
#include "terrain/terrain_mesh.h"

namespace terrain {

// Appends the front face under `surface` (left to right) down to `base` to `mesh`.
void BuildFrontFace(const std::vector<engine::Vector2>& surface, float base,
                    const MeshSettings& settings, TerrainMesh& mesh);

// How far below the surface each of the strata ends, `along` metres along it; the last one is
// where the deep fill begins. Slowly waving, never crossing.
float StratumDepth(int stratum, float along, float topThickness);

}  // namespace terrain
