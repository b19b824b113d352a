#pragma once
// A deadly zone (a saw, a pit, a laser): a bike or rider collider entering its trigger crashes
// the run where it touched. It then stays quiet for 3 s, so one touch is one crash.
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/physics/collision2d.h"
#include "game/race/level_animator.h"
#include "game/race/piece_lockout.h"

namespace flipline {

class TriggerDead : public engine::Behaviour,
                    public engine::ITriggerHandler2D,
                    public IClipEventReceiver {
  public:
    static constexpr float kRearmSeconds = 3.0f;

    // Its own collider, taken before the first frame.
    engine::Ref<engine::Collider2D> m_collider;
    bool isExploded() const { return lock_.locked(); }

    // Starts the re-arm timer (for clip events).
    void Explode();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    bool OnClipEvent(const std::string& function) override;

  protected:
    void Start() override;

  private:
    PieceLockout lock_;
};

}  // namespace flipline
