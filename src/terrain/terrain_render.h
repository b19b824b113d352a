#pragma once
// The ground's mesh data as a world-renderer mesh, coloured from the level's three ground
// colours: the surface's own shades from `top`, the strata darkening with depth from `front`,
// the walls of closed shapes in `side`.
#include "engine/graphics/mesh.h"
#include "engine/math/color.h"
#include "terrain/terrain_mesh.h"

namespace terrain {

struct TerrainColors {
    engine::Color top = engine::Color::FromHex(0x5FAF3Au);
    engine::Color front = engine::Color::FromHex(0x8A6240u);
    engine::Color side = engine::Color::FromHex(0x6E4E33u);

    engine::Color Of(Shade shade) const;
};

engine::Mesh ToRenderMesh(const TerrainMesh& data, const TerrainColors& colors = {});

}  // namespace terrain
