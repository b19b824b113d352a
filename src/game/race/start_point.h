#pragma once
// The start animation: the bike waits on an animated carrier (re-parented under it, every body
// kinematic) and is let go when the clip's EndAnim event comes; ThrowObject knocks a gate or
// barrier away on the way.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math/vector3.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/race/level_animator.h"

namespace engine {
class ParticleSystem;
class Rigidbody2D;
class Transform;
}  // namespace engine
namespace bike {
class BikePhysics;
}

namespace flipline {

class StartPoint : public engine::Behaviour, public IClipEventReceiver {
  public:
    // Level file fields (paths).
    std::string bikeKeepPath;
    std::string animPath;  // empty: the animator on this object
    std::string objectToMovePath;
    std::string moveParticlePath;
    std::vector<std::string> startParticlePaths;
    float MoveForce = 0.0f;
    // Seconds between the start particles and the clip.
    static constexpr float kClipDelay = 0.5f;

    // Resolved when the start point wakes.
    engine::Ref<engine::Transform> bikeKeep;
    engine::Ref<Animator> anim;
    engine::Ref<engine::Rigidbody2D> ObjectToMove;
    engine::Ref<engine::ParticleSystem> MoveParticle;
    std::vector<engine::Ref<engine::ParticleSystem>> startParticle;
    std::string defaultAnim;
    std::vector<engine::Vector3> orgPosition, orgRotation;

    engine::Ref<bike::BikePhysics> currentBike;
    engine::Ref<engine::Transform> currentParent;

    // Starts the animation with this bike.
    void Begin(bike::BikePhysics* bike);
    void ThrowObject();
    void EndAnim();
    void ResetTransform();
    bool OnClipEvent(const std::string& function) override;
    bool holdingBike() const { return holding_; }

  protected:
    void Awake() override;

  private:
    engine::Routine Animate();
    void HoldPiece();

    bool holding_ = false;
    engine::Coroutine routine_;
};

}  // namespace flipline
