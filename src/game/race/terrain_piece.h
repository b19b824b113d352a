#pragma once
// One piece of a level's ground: the spline from the level file, built by a terrain generator
// on the same object when the level asks.
#include "engine/component.h"
#include "terrain/terrain_spline.h"

namespace terrain {
class TerrainGenerator;
}

namespace flipline {

class TerrainPiece : public engine::Behaviour {
  public:
    terrain::TerrainSpline spline;
    // Friction of the built ground (the engine's default when negative).
    float friction = -1.0f;

    terrain::TerrainGenerator* generator() const;
    void Generate();
    bool isDone() const;
};

}  // namespace flipline
