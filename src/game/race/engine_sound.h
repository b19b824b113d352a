#pragma once
// The engine loop's pitch and loudness as a value: they ease toward an idle note at half
// loudness without gas, and toward a note that rises with speed at full loudness with gas.
namespace flipline {

struct EngineSound {
    float pitch = 1.0f;
    float volume = 0.0f;
    // The pitch after the last frame with gas.
    float prevPitch = 1.0f;
    // Easing speed (per second).
    float engineFlow = 1.0f;

    static constexpr float kIdlePitch = 1.2f;
    static constexpr float kGasPitch = 2.1f;
    static constexpr float kPitchPerSpeed = 0.05f;

    // One frame; `effectsVolume` is the player's sound-effect volume (0..1).
    void Step(bool gas, float speed, float effectsVolume, float dt);
};

}  // namespace flipline
