#pragma once
// An animated piece (a lift, a carrier, a catapult arm): the bike entering its trigger plays
// its clip once, after an optional delay. With `parentBike` set the bike rides along as a child
// of that object until it leaves the trigger; the clip's OnAnimEnd event can launch it. The
// piece stays spent until a respawn puts its parts back.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object.h"
#include "engine/physics/collision2d.h"
#include "engine/routine.h"
#include "game/race/level_animator.h"
#include "game/race/level_piece.h"

namespace engine {
class Transform;
}
namespace bike {
class BikePhysics;
}

namespace flipline {

class TriggerAnim : public engine::Behaviour,
                    public engine::ITriggerHandler2D,
                    public IClipEventReceiver,
                    public IResettablePiece {
  public:
    // Level file fields; paths are resolved when the piece is created.
    std::string animPath;  // empty: the animator on this object
    std::string parentBikePath;
    float delay = 0.0f;
    bool addForce = false;
    engine::Vector2 ForceToAdd;

    engine::Ref<Animator> anim;
    engine::Ref<engine::Transform> parentBike;
    // Local pose of every direct child when the piece was created.
    std::vector<engine::Vector3> orgPosition, orgRotation;
    std::string defaultAnim;
    bool isPlay = false;
    engine::Ref<engine::Transform> currentParent;
    engine::Ref<bike::BikePhysics> bikePlayer;

    void OnAnimEnd();
    void ResetTransform();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    bool OnClipEvent(const std::string& function) override;
    int resetGroup() const override { return kAnimations; }
    void ResetPiece() override { ResetTransform(); }

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    engine::Routine PlayAfterDelay();
    void PlayClip();

    engine::Coroutine play_;
};

}  // namespace flipline
