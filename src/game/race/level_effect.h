#pragma once
// The race's effects, for the eye only: a crash throws up dust and sparks where it happened
// (with the crash sound), and a landing after a jump kicks dust up under the wheels, more for
// a harder landing. Nothing here touches a body or the game's randomness: each effect draws
// from a generator of its own, so a race rides the same with or without them.
#include <vector>

#include "engine/component.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object.h"

namespace engine {
class ParticleSystem;
}

namespace flipline {

class LevelController;
struct RaceStep;

class LevelEffect : public engine::Behaviour {
  public:
    // A jump shorter than this lands without dust.
    static constexpr long kLandingAirSteps = 18;

    // Scene data.
    engine::Ref<engine::ParticleSystem> deadParticle;  // the crash's sparks
    engine::Ref<engine::ParticleSystem> crashDust;
    engine::Ref<engine::ParticleSystem> landingDust;

    void DeadAnim(engine::Vector3 position);
    // Dust where the wheels came down, `fallSpeed` (m/s) saying how hard.
    void LandingAnim(const std::vector<engine::Vector2>& wheels, float fallSpeed);
    int plays() const { return plays_; }
    int landings() const { return landings_; }

    // The effects as the race scene puts them under `holder`.
    static engine::ParticleSystem* MakeCrashParticles(engine::GameObject& holder);
    static engine::ParticleSystem* MakeCrashDust(engine::GameObject& holder);
    static engine::ParticleSystem* MakeLandingDust(engine::GameObject& holder);
    // All three, each on a child of this object.
    void MakeEffects();

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    void Follow(LevelController* race);
    void OnStepped();

    engine::Ref<LevelController> race_;
    long airSteps_ = 0;
    float fallSpeed_ = 0.0f;
    int plays_ = 0;
    int landings_ = 0;
};

}  // namespace flipline
