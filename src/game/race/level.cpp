/*
 * Runs a level's life from building its ground to resetting its pieces. Awake resolves the paths
 * and collects the terrain, and enabling the level subscribes to each generator's done event.
 * GenMesh starts the pieces, and PieceDone waits for the last one before telling the race
 * controller and then the onReady listeners. StartAnim and the reset methods look the pieces up
 * afresh on each call.
 */
#include "game/race/level.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "game/race/check_point.h"
#include "game/race/level_controller.h"
#include "game/race/level_piece.h"
#include "game/race/level_refs.h"
#include "game/race/start_point.h"
#include "game/race/terrain_piece.h"
#include "terrain/terrain_generator.h"

namespace flipline {

void Level::Awake() {
    startPoint_ = ResolveRef(*this, startPointPath);
    if (!startPoint_) {
        engine::Debug::LogWarning("[Level] " + gameObject()->name() +
                                  ": no start point; the bike starts at the level's origin");
        startPoint_ = transform();
    }
    if (engine::Transform* t = ResolveRef(*this, startAnimPath))
        startAnim_ = t->gameObject()->GetComponent<StartPoint>();
    for (TerrainPiece* p : gameObject()->GetComponentsInChildren<TerrainPiece>(true))
        terrain_.emplace_back(p);
}

std::vector<CheckPoint*> Level::checkPoints() const {
    return gameObject()->GetComponentsInChildren<CheckPoint>(true);
}

std::vector<TerrainPiece*> Level::meshGenerators() const {
    std::vector<TerrainPiece*> out;
    for (auto& p : terrain_)
        if (p) out.push_back(p.get());
    return out;
}

std::vector<IResettablePiece*> Level::resettablePieces() const {
    std::vector<IResettablePiece*> pieces;
    std::vector<engine::Component*> all =
        gameObject()->GetComponentsInChildren<engine::Component>(true);
    for (engine::Component* c : all)
        if (auto* p = dynamic_cast<IResettablePiece*>(c)) pieces.push_back(p);
    // The stable sort keeps pieces of the same reset group in the order they were found.
    std::stable_sort(pieces.begin(), pieces.end(), [](IResettablePiece* a, IResettablePiece* b) {
        return a->resetGroup() < b->resetGroup();
    });
    return pieces;
}

void Level::OnEnable() {
    Subscribe();
}

void Level::OnDisable() {
    Unsubscribe();
}

void Level::Subscribe() {
    for (auto& p : terrain_)
        if (terrain::TerrainGenerator* g = p ? p->generator() : nullptr)
            g->onDone().Add([this](terrain::TerrainGenerator&) { PieceDone(); }, this);
}

void Level::Unsubscribe() {
    // Removes by owner, matching the `this` passed in Subscribe, so disabling and enabling again
    // does not leave double handlers.
    for (auto& p : terrain_)
        if (terrain::TerrainGenerator* g = p ? p->generator() : nullptr)
            g->onDone().RemoveOwner(this);
}

std::optional<std::pair<float, float>> Level::GroundSpan() const {
    std::optional<std::pair<float, float>> span;
    for (auto& p : terrain_) {
        terrain::TerrainGenerator* g = p ? p->generator() : nullptr;
        // Unbuilt pieces are skipped, so a call made midway covers just the finished ground.
        if (!g || !g->isDone()) continue;
        for (engine::Vector2 q : g->points()) {
            float x = g->transform()->TransformPoint({q.x, q.y, 0.0f}).x;
            // The first point seeds both ends: world x of 3, -2 and 7 give (3, 3), (-2, 3) and
            // then (-2, 7).
            if (!span) span = std::pair{x, x};
            span->first = std::min(span->first, x);
            span->second = std::max(span->second, x);
        }
    }
    return span;
}

void Level::GenMesh() {
    generating_ = true;
    for (auto& p : terrain_)
        if (p) p->Generate();
    // This direct call covers a level without ground, where no generator would ever report.
    PieceDone();
}

void Level::PieceDone() {
    if (!generating_ || levelReady) return;
    for (auto& p : terrain_)
        if (p && !p->isDone()) return;
    // Set before the callbacks, so a PieceDone arriving during them returns early and the level is
    // announced once.
    levelReady = true;
    if (LevelController* c = LevelController::Instance()) c->OnlevelLoaded();
    onReady_.Invoke();
}

void Level::StartAnim(bike::BikePhysics* bike) {
    if (StartPoint* s = startAnim_.get()) s->Begin(bike);
    // Only pieces that ask for it are reset at the start, whereas ResetAnimation resets them all.
    for (IResettablePiece* p : resettablePieces())
        if (p->resetOnStart()) p->ResetPiece();
    for (CheckPoint* c : checkPoints())
        c->SetupStart();
}

void Level::ResetLevel() {
    if (StartPoint* s = startAnim_.get()) s->ResetTransform();
    ResetAnimation();
}

void Level::ResetAnimation() {
    for (IResettablePiece* p : resettablePieces())
        p->ResetPiece();
}

}  // namespace flipline
