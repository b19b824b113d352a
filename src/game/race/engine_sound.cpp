/*
 * Eases pitch and volume by a weight of dt * engineFlow, clamped to 0..1.
 */
#include "game/race/engine_sound.h"

#include "engine/math/mathf.h"

namespace flipline {

void EngineSound::Step(bool gas, float speed, float effectsVolume, float dt) {
    float e = engine::Mathf::Clamp01(dt * engineFlow);
    if (!gas) {
        pitch = engine::Mathf::Lerp(pitch, kIdlePitch, e);
        volume = engine::Mathf::Lerp(volume, effectsVolume * 0.5f, e);
        return;
    }
    float raw = speed * kPitchPerSpeed + kGasPitch;
    // Starts from the last pitch under gas, not the idle-eased one. Speed 10 aims at 0.5 + 2.1 =
    // 2.6.
    pitch = engine::Mathf::Lerp(prevPitch, raw, e);
    volume = engine::Mathf::Lerp(volume, effectsVolume, e);
    prevPitch = pitch;
}

}  // namespace flipline
