#pragma once
// A 2.5D level of about 5,000 triangles: sky, parallax mountains, hills and clouds, extruded
// ground, crates, a bike-like prop and a looping particle burst.
#include "engine/graphics/camera.h"

namespace bench_graphics {

struct SceneCounts {
    int crates = 36;
    int groundSegments = 360;
    int particles = 200;
};

// Builds the scene in the running engine; returns its camera.
engine::Camera* BuildScene(const SceneCounts& counts = {});

}  // namespace bench_graphics
