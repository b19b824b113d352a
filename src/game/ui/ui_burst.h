#pragma once
// A burst of sparkles from the middle of its element: each flies out, turns, grows and fades,
// on unscaled time. The reward screens play it when a prize lands.
//
//   UIBurst* burst = MakeBurst(card, "Burst", 14, 360, palette::kGold);
//   burst->Play();
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math/color.h"
#include "engine/object.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace flipline {

class UIBurst : public engine::Behaviour {
  public:
    // Scene data.
    std::vector<engine::Ref<engine::Image>> sparkles;
    float radius = 320.0f;
    float duration = 0.9f;

    // From the middle again (a running burst starts over).
    void Play();
    bool playing() const { return playing_; }

  protected:
    void OnDisable() override;

  private:
    void Settle();
    bool playing_ = false;
};

// A burst of `count` sparkles under `parent`, centred on it, hidden until played.
UIBurst* MakeBurst(engine::Transform* parent, const std::string& name, int count, float radius,
                   engine::Color tint);

}  // namespace flipline
