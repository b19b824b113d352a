#pragma once
// A zipline: a rope between two posts that turns into ground the bike can ride. Until then its
// end objects (the coiled rope at the posts) show and the rope is neither ground nor solid.
// HideObj, from a clip or tween event, strings it: the ends vanish and the rope goes to the
// "Ground" layer with its colliders on. A respawn undoes it.
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "game/race/level_animator.h"
#include "game/race/level_piece.h"

namespace engine {
class GameObject;
}

namespace flipline {

class ZiplineController : public engine::Behaviour,
                          public IClipEventReceiver,
                          public IResettablePiece {
  public:
    // Level file fields (paths), resolved when the zipline wakes.
    std::string rightPath, leftPath, ziplinePath;

    engine::Ref<engine::GameObject> _right, _left, Zipline;

    void HideObj();
    void ResetZipline();
    // The rope is ground, and solid.
    bool ridable() const;

    bool OnClipEvent(const std::string& function) override;
    int resetGroup() const override { return kZipline; }
    void ResetPiece() override { ResetZipline(); }

  protected:
    void Awake() override;
    void Start() override;

  private:
    void SetRope(int layer);
};

}  // namespace flipline
