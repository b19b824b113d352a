/*
 * Moves a ready-made particle system to the crash point and starts it, together with the crash
 * sound. Either half is skipped when its object is missing, yet the play is still counted.
 */
#include "game/race/level_effect.h"

#include "engine/game_object.h"
#include "engine/graphics/particle_system.h"
#include "engine/transform.h"
#include "game/audio/sound_fx.h"

namespace flipline {

void LevelEffect::DeadAnim(engine::Vector3 position) {
    ++plays_;
    if (engine::ParticleSystem* ps = deadParticle.get()) {
        ps->transform()->setPosition({position.x, position.y, -0.4f});
        ps->Play();
    }
    if (SoundFX* fx = SoundFX::Instance()) fx->crashSnd();
}

engine::ParticleSystem* LevelEffect::MakeCrashParticles(engine::GameObject& holder) {
    auto* ps = holder.AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings& s = ps->settings;
    s.looping = false;
    s.playOnAwake = false;
    s.duration = 0.6f;
    // With no steady rate, the burst of 70 at time zero is all that one play emits, so two
    // overlapping plays (140) stay under the cap of 200.
    s.rateOverTime = 0.0f;
    s.bursts = {{0.0f, 70}};
    s.startLifetime = {0.5f, 1.1f};
    s.startSpeed = {2.5f, 7.5f};
    s.startSize = {0.08f, 0.26f};
    s.spreadAngle = 150.0f;
    s.gravityModifier = 0.9f;
    s.drag = 0.6f;
    s.startColor = engine::Color::FromHex(0xFFD25Au);
    s.endColor = engine::Color(0.55f, 0.38f, 0.25f, 0.0f);
    s.sizeOverLifetime = {1.0f, 0.4f};
    s.maxParticles = 200;
    return ps;
}

}  // namespace flipline
