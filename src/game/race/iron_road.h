#pragma once
// Falling rails: a stretch of rail segments that holds until the bike rides into its trigger,
// then every rail body turns dynamic and the road drops away under it. A tweened piece can set
// it off too. A respawn puts the segments back in place, held, ready to fall again.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math/vector3.h"
#include "engine/object.h"
#include "engine/physics/collision2d.h"
#include "game/race/level_piece.h"

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine
namespace bike {
class BikePhysics;
}

namespace flipline {

class IronRoad : public engine::Behaviour,
                 public engine::ITriggerHandler2D,
                 public IResettablePiece {
  public:
    // Level file fields (paths), resolved when the rails wake.
    std::vector<std::string> roadIronPaths;
    std::vector<std::string> rigidPaths;
    bool attachedPlayer = false;
    std::string parentAttachedPath;

    std::vector<engine::Ref<engine::Transform>> _roadIron;
    std::vector<engine::Ref<engine::Rigidbody2D>> _rigid;
    // Local position of each segment, and the first one's local angles, before the first frame.
    std::vector<engine::Vector3> _localVector;
    engine::Vector3 _localRotate;
    engine::Ref<engine::Transform> parentAttached;
    bool isActive = false;
    engine::Ref<engine::Transform> currentParent;
    engine::Ref<bike::BikePhysics> bikePlayer;

    // Lets the rails fall.
    void ActiveIronRoad();
    void ResetObj();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    int resetGroup() const override { return kRails; }
    void ResetPiece() override { ResetObj(); }

  protected:
    void Awake() override;
    void Start() override;
};

}  // namespace flipline
