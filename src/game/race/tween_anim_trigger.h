#pragma once
// A tweened piece: the bike riding into its trigger plays every level tween on its object and
// under it (a lift going up, a bridge swinging down), may carry the bike on a moving part,
// lift it while it is inside and launch it on leaving, and sets falling sticks and rails going. It
// fires once; a respawn rewinds the tweens and puts the sticks back so it can fire again.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math/vector2.h"
#include "engine/object.h"
#include "engine/physics/collision2d.h"
#include "engine/tween/tween_types.h"
#include "game/race/level_animator.h"
#include "game/race/level_piece.h"

namespace engine {
class Transform;
}
namespace bike {
class BikePhysics;
}

namespace flipline {

class ControllerSticklv19;
class IronRoad;
class TweenComponent;

class TweenAnimTrigger : public engine::Behaviour,
                         public engine::ITriggerHandler2D,
                         public IClipEventReceiver,
                         public IResettablePiece {
  public:
    // Level file fields.
    bool addForce = false;
    engine::Vector2 forceToAdd;
    engine::TweenUpdate updateType = engine::TweenUpdate::Fixed;
    bool attachedPlayer = false;
    std::string parentAttachedPath;
    bool forceWhenExit = false;
    bool forceContinue = false;
    float forceContinueAdd = 10.0f;
    std::vector<std::string> stickPaths;
    std::string ironRoadPath;

    engine::Ref<engine::Transform> parentAttached;
    std::vector<engine::Ref<ControllerSticklv19>> _controllerSticklv19;
    engine::Ref<IronRoad> _ironRoad;
    // The tweens found before the first frame.
    std::vector<engine::Ref<TweenComponent>> animManager;
    bool isActive = false;
    engine::Ref<engine::Transform> currentParent;
    engine::Ref<bike::BikePhysics> bikePlayer;

    // Launches the bike with `forceToAdd` when `addForce` is set.
    void OnAnimEnd();
    void ResetAnim();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    bool OnClipEvent(const std::string& function) override;
    int resetGroup() const override { return kTweens; }
    void ResetPiece() override { ResetAnim(); }

  protected:
    void Awake() override;
    void Start() override;

  private:
    void Fire(engine::Collider2D& other);
    void BikeLeft();

    // Bike colliders inside: the bike is carried and launched once per pass, not per wheel.
    int inside_ = 0;
    // The physics step of the last lift: one lift a step however many colliders stay.
    float liftedAt_ = -1.0f;
};

}  // namespace flipline
