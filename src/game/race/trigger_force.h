#pragma once
// A bumper: the bike touching it (by collision or through its trigger) gets one impulse and
// a hit sound, and its look plays its "bounce" clip; then it rests for 1 s. The rider alone
// does not set it off.
#include <string>

#include "engine/component.h"
#include "engine/math/vector2.h"
#include "engine/object.h"
#include "engine/physics/collision2d.h"
#include "game/race/piece_lockout.h"

namespace bike {
class BikePhysics;
}

namespace flipline {

class Animator;

class TriggerForce : public engine::Behaviour,
                     public engine::ITriggerHandler2D,
                     public engine::ICollisionHandler2D {
  public:
    static constexpr float kRearmSeconds = 1.0f;

    static constexpr const char* kBounceClip = "bounce";

    // Level file fields: the impulse (N s), and the animator of the look (optional).
    engine::Vector2 Force;
    std::string animPath;
    engine::Ref<Animator> anim;
    // The bike it last launched.
    engine::Ref<bike::BikePhysics> bikeController;
    // Locked after firing, until the re-arm.
    bool isTrigger() const { return lock_.locked(); }

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  protected:
    void Awake() override;
    // A disabled bumper drops its pending re-arm.
    void OnDisable() override;

  private:
    void Launch(engine::Collider2D& other);

    PieceLockout lock_;
};

}  // namespace flipline
