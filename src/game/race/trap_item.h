#pragma once
// A trap with a solid body (spikes, a blade): a bike or rider colliding with it crashes the run
// at the first contact point, then it stays quiet for 3 s.
#include <string>

#include "engine/component.h"
#include "engine/physics/collision2d.h"
#include "game/race/level_animator.h"
#include "game/race/piece_lockout.h"

namespace flipline {

class TrapItem : public engine::Behaviour,
                 public engine::ICollisionHandler2D,
                 public IClipEventReceiver {
  public:
    static constexpr float kRearmSeconds = 3.0f;

    bool isExploded() const { return lock_.locked(); }
    // Starts the re-arm timer (for clip events).
    void Explode();

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    bool OnClipEvent(const std::string& function) override;

  private:
    PieceLockout lock_;
};

}  // namespace flipline
