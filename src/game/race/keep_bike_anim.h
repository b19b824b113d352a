#pragma once
// A holder (a crane claw, a grabber arm): the bike running into it is caught, held still as a
// child of the holder while the holder's clip carries it, and let go at the clip's
// OnReleaseBike event, with an optional push. It catches again 2 s after letting go.
#include <string>

#include "engine/component.h"
#include "engine/math/vector2.h"
#include "engine/object.h"
#include "engine/physics/collision2d.h"
#include "game/race/level_animator.h"
#include "game/race/piece_lockout.h"

namespace engine {
class Transform;
}
namespace bike {
class BikePhysics;
}

namespace flipline {

class KeepBikeAnim : public engine::Behaviour,
                     public engine::ICollisionHandler2D,
                     public IClipEventReceiver {
  public:
    static constexpr float kRearmSeconds = 2.0f;

    // Level file fields.
    bool addForce = false;
    engine::Vector2 forceToAdd;

    // Holding a bike, or not yet re-armed after letting one go.
    bool isActive() const { return active_.locked(); }
    engine::Ref<engine::Transform> lastParent;
    engine::Ref<bike::BikePhysics> bikePlayer;

    void OnReleaseBike();

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    bool OnClipEvent(const std::string& function) override;

  private:
    PieceLockout active_;
    bool holding_ = false;
};

}  // namespace flipline
