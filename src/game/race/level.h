#pragma once
// The root of a level: has its ground built, reports to the race when the ground is ready,
// knows the spawn point, the start animation, the checkpoints and the pieces to reset.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class Transform;
}
namespace bike {
class BikePhysics;
}

namespace flipline {

class CheckPoint;
class IResettablePiece;
class StartPoint;
class TerrainPiece;

class Level : public engine::Behaviour {
  public:
    // Level file fields: paths to the spawn point and the start animation.
    std::string startPointPath;
    std::string startAnimPath;

    // Resolved when the level wakes; the lists are found under the level.
    engine::Transform* startPoint() const { return startPoint_.get(); }
    StartPoint* startAnim() const { return startAnim_.get(); }
    std::vector<CheckPoint*> checkPoints() const;
    std::vector<TerrainPiece*> meshGenerators() const;
    // The leftmost and rightmost x of the built ground, in the world; none before it is built.
    std::optional<std::pair<float, float>> GroundSpan() const;
    // In reset order.
    std::vector<IResettablePiece*> resettablePieces() const;
    bool levelReady = false;
    // Raised once, when the ground is built (after the race controller was told).
    engine::Event<>& onReady() { return onReady_; }

    // Builds every piece of ground; a level without ground is ready at once.
    void GenMesh();
    // Starts the start animation with the bike, re-arms the crates and the checkpoints.
    void StartAnim(bike::BikePhysics* bike);
    // Puts the start animation back, then ResetAnimation.
    void ResetLevel();
    // Resets every moving and breakable piece.
    void ResetAnimation();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Subscribe();
    void Unsubscribe();
    void PieceDone();

    engine::Ref<engine::Transform> startPoint_;
    engine::Ref<StartPoint> startAnim_;
    std::vector<engine::Ref<TerrainPiece>> terrain_;
    bool generating_ = false;
    engine::Event<> onReady_;
};

}  // namespace flipline
