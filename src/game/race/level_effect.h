#pragma once
// Plays the crash: a burst of particles where it happened and the crash sound.
#include "engine/component.h"
#include "engine/math/vector3.h"
#include "engine/object.h"

namespace engine {
class ParticleSystem;
}

namespace flipline {

class LevelEffect : public engine::Behaviour {
  public:
    // Scene data.
    engine::Ref<engine::ParticleSystem> deadParticle;

    void DeadAnim(engine::Vector3 position);
    int plays() const { return plays_; }

    // The crash burst: dirt and sparks flung up and out.
    static engine::ParticleSystem* MakeCrashParticles(engine::GameObject& holder);

  private:
    int plays_ = 0;
};

}  // namespace flipline
