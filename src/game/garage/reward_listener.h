#pragma once
// A garage screen's ear on the ad controller's reward event: on while the screen is enabled,
// off when it is disabled, so a screen hears only the advertisements watched while it is up.
#include <functional>

#include "engine/event.h"
#include "engine/object.h"
#include "game/core/enums.h"

namespace flipline {

class AdsController;

class RewardListener {
  public:
    using Handler = std::function<void(bool accepted, RewardType type)>;
    ~RewardListener() { Stop(); }
    // Listens to the current ad controller (nothing when there is none).
    void Start(Handler handler);
    void Stop();

  private:
    engine::Ref<AdsController> ads_;
    engine::Event<bool, RewardType>::Id id_ = 0;
};

}  // namespace flipline
