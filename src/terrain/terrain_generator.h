#pragma once
// Builds a level's ground from its spline over one or more frames: samples the curve, then
// makes the one-sided ground chain (on the "Ground" layer, solid below an open surface or
// inside a closed one) on a child object, the 2.5D mesh data and (with makeRenderer) a mesh
// renderer on another child. When everything is ready, isDone() turns true and onDone is
// raised once.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "terrain/spline_sampler.h"
#include "terrain/terrain_mesh.h"
#include "terrain/terrain_render.h"
#include "terrain/terrain_spline.h"

namespace engine {
class EdgeCollider2D;
class GameObject;
}  // namespace engine

namespace terrain {

class TerrainGenerator : public engine::Behaviour {
  public:
    // Starts (or restarts) generating; the work runs in Update, segmentsPerFrame at a time.
    void Generate(TerrainSpline spline);
    // Does all the work at once (tools and tests).
    void GenerateNow(TerrainSpline spline);

    SamplingSettings sampling;
    MeshSettings meshSettings;
    // Spline segments sampled per frame; 0 does them all in the first frame.
    int segmentsPerFrame = 64;
    std::string colliderName = "GroundCollider";
    bool makeRenderer = true;
    TerrainColors colors;

    bool isDone() const { return state_ == State::Done; }
    bool isGenerating() const { return state_ == State::Sampling; }
    engine::Event<TerrainGenerator&>& onDone() { return onDone_; }

    const TerrainSpline& spline() const { return spline_; }
    // The sampled surface (left to right for open ground).
    const std::vector<engine::Vector2>& points() const { return points_; }
    const TerrainMesh& mesh() const { return mesh_; }
    engine::EdgeCollider2D* groundCollider() const { return collider_.get(); }

  protected:
    void Update() override;

  private:
    enum class State { Idle, Sampling, Done };
    void SampleSome(int budget);
    void Finish();
    void MakeCollider();
    void MakeRenderer();

    State state_ = State::Idle;
    TerrainSpline spline_;
    int nextSegment_ = 0;
    std::vector<engine::Vector2> points_;
    TerrainMesh mesh_;
    engine::Ref<engine::EdgeCollider2D> collider_;
    engine::Ref<engine::GameObject> renderObject_;
    engine::Event<TerrainGenerator&> onDone_;
};

}  // namespace terrain
