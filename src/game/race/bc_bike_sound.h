#pragma once
// The engine loop on the bike: pitch and loudness follow the throttle and the speed, scaled by
// the player's sound-effect volume.
#include "engine/component.h"
#include "engine/object.h"
#include "game/race/engine_sound.h"

namespace engine {
class AudioSource;
}
namespace bike {
class BikePhysics;
}

namespace flipline {

class BC_BikeSound : public engine::Behaviour {
  public:
    float EngineFlow = 1.0f;

    engine::AudioSource* audioSource() const { return audioSource_.get(); }
    bike::BikePhysics* bikeController() const { return bikeController_.get(); }
    const EngineSound& sound() const { return sound_; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    engine::Ref<engine::AudioSource> audioSource_;
    engine::Ref<bike::BikePhysics> bikeController_;
    EngineSound sound_;
};

}  // namespace flipline
