#pragma once
// The ground's mesh data as a world-renderer mesh, coloured: the top strip in its own colour.
#include "engine/graphics/mesh.h"
#include "engine/math/color.h"
#include "terrain/terrain_mesh.h"

namespace terrain {

struct TerrainColors {
    engine::Color top = engine::Color::FromHex(0x5FAF3Au);
    engine::Color front = engine::Color::FromHex(0x8A6240u);
    engine::Color side = engine::Color::FromHex(0x6E4E33u);
};

engine::Mesh ToRenderMesh(const TerrainMesh& data, const TerrainColors& colors = {});

}  // namespace terrain
