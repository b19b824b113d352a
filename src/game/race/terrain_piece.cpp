/*
 * Hands the piece's spline to the generator on the same object and applies the friction once the
 * ground is built. Without a generator, Generate does nothing and isDone is true, so a waiting
 * caller is not held up.
 */
#include "game/race/terrain_piece.h"

#include "engine/game_object.h"
#include "engine/physics/edge_collider2d.h"
#include "terrain/terrain_generator.h"

namespace flipline {

terrain::TerrainGenerator* TerrainPiece::generator() const {
    return GetComponent<terrain::TerrainGenerator>();
}

void TerrainPiece::Generate() {
    terrain::TerrainGenerator* g = generator();
    if (!g) return;
    // Drops the handler from an earlier call, so generating again does not stack them. The new one
    // is added before Generate starts, so it cannot miss the finish.
    g->onDone().RemoveOwner(this);
    if (friction >= 0.0f)
        g->onDone().Add(
            [this](terrain::TerrainGenerator& done) {
                if (engine::EdgeCollider2D* c = done.groundCollider())
                    c->setMaterial({friction, c->bounciness()});
            },
            this);
    g->Generate(spline);
}

bool TerrainPiece::isDone() const {
    terrain::TerrainGenerator* g = generator();
    return !g || g->isDone();
}

}  // namespace flipline
