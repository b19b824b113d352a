/*
 * Runs ground generation as a small state machine. Generate stores the spline and resets the
 * progress, Update samples a batch of segments per frame into points_, and after the last segment
 * Finish derives the mesh data, the collider and the optional renderer from those same points. The
 * child objects are held by reference and refilled on a later run, so generating again does not
 * add a second ground while they exist.
 */
#include "terrain/terrain_generator.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/game_object.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/polygon_tools.h"

namespace terrain {

using engine::Vector2;

// Restarting midway drops the points sampled so far, while the collider and render mesh of an
// earlier run stay in place until Finish replaces them.
void TerrainGenerator::Generate(TerrainSpline spline) {
    spline_ = std::move(spline);
    points_.clear();
    mesh_.Clear();
    nextSegment_ = 0;
    state_ = State::Sampling;
}

// onDone is raised before this returns, so a listener has to be attached beforehand.
void TerrainGenerator::GenerateNow(TerrainSpline spline) {
    Generate(std::move(spline));
    SampleSome(std::numeric_limits<int>::max());
}

void TerrainGenerator::Update() {
    if (state_ != State::Sampling) return;
    SampleSome(segmentsPerFrame > 0 ? segmentsPerFrame : std::numeric_limits<int>::max());
}

// With 130 segments and a budget of 64, three calls take 64, 64 and 2, and the third one finishes.
// A spline without segments finishes on the first call.
void TerrainGenerator::SampleSome(int budget) {
    int segments = spline_.segmentCount();
    while (budget-- > 0 && nextSegment_ < segments)
        SampleSegment(spline_, nextSegment_++, sampling, points_);
    if (nextSegment_ < segments) return;
    if (!spline_.closed && !spline_.points.empty())
        points_.push_back(spline_.points.back().position);
    // Over the budget: sample again with a looser tolerance, all at once.
    if (static_cast<int>(points_.size()) > sampling.maxPoints)
        points_ = SampleSpline(spline_, sampling);
    Finish();
}

void TerrainGenerator::Finish() {
    mesh_ = BuildTerrainMesh(points_, spline_.closed, spline_.baseDepth, meshSettings);
    MakeCollider();
    if (makeRenderer) MakeRenderer();
    // Set before the event, so a listener sees isDone() as true and can call Generate without its
    // new Sampling state being overwritten here.
    state_ = State::Done;
    onDone_.Invoke(*this);
}

void TerrainGenerator::MakeRenderer() {
    engine::GameObject* holder = renderObject_.get();
    if (!holder) {
        holder = engine::GameObject::Create("GroundMesh", transform());
        holder->AddComponent<engine::MeshFilter>();
        holder->AddComponent<engine::MeshRenderer>()->setSharedMaterial(
            std::make_shared<engine::Material>(engine::Color::white(), "Ground"));
        renderObject_ = holder;
    }
    holder->GetComponent<engine::MeshFilter>()->setSharedMesh(
        std::make_shared<engine::Mesh>(ToRenderMesh(mesh_, colors)));
}

void TerrainGenerator::MakeCollider() {
    engine::GameObject* holder = collider_ ? collider_->gameObject() : nullptr;
    if (!holder) {
        holder = engine::GameObject::Create(colliderName, transform());
        holder->setLayer(engine::LayerMask::kGround);
        collider_ = holder->AddComponent<engine::EdgeCollider2D>();
    }
    engine::EdgeCollider2D* edge = collider_.get();
    std::vector<Vector2> chain = points_;
    // The chain holds things on the right of its direction: an open surface is listed right
    // to left so that side is above it, a closed one counter-clockwise so it is outside.
    if (spline_.closed) {
        if (engine::polygon::SignedArea(chain) < 0.0f) std::reverse(chain.begin(), chain.end());
    } else {
        std::reverse(chain.begin(), chain.end());
    }
    edge->setUseOneSidedChain(true);
    edge->setLoop(spline_.closed);
    // The ghost points extend the surface straight past each end: a chain starting (10, 0), (9, 1)
    // gets its first ghost at (11, -1). This needs two points to take a direction from.
    if (!spline_.closed && chain.size() >= 2) {
        size_t n = chain.size();
        edge->SetGhostPoints(chain[0] + (chain[0] - chain[1]),
                             chain[n - 1] + (chain[n - 1] - chain[n - 2]));
    }
    edge->SetPoints(std::move(chain));
}

}  // namespace terrain
