#pragma once
// Particle effects: bursts and continuous emission from the Transform's position, simulated
// every frame and drawn as camera-facing soft sprites sorted with the rest of the scene.
// Randomness comes from the engine's Random, so a fixed seed replays the same effect; a system
// given its own seed (UseOwnRandom) draws from a generator of its own instead, so showing it
// neither takes from nor changes what the rest of the game draws.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/particle_settings.h"
#include "engine/graphics/renderer.h"
#include "engine/random.h"

namespace engine {

struct Particle {
    Vector3 position;  // world or local, by the simulation space
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float startSize = 0.2f;
    Color tint = Color::white();  // from the palette
    float phase = 0.0f;           // of its flutter, in turns

    float normalizedAge() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

class ParticleSystem : public Renderer {
  public:
    ParticleSettings settings;

    // Starts emitting from the beginning of a cycle, or resumes after Pause.
    void Play();
    // Stops emitting; living particles play out unless `clear`.
    void Stop(bool clear = false);
    // Freezes the particles and the cycle until Play.
    void Pause();
    // Removes every particle.
    void Clear();
    // Emits `count` particles at once, playing or not. The effect's own bursts and rate emit
    // the quality's share of theirs (QualitySettings::particleScale()).
    void Emit(int count);
    // What a burst of `count` emits at the quality in force.
    static int ScaledBurst(int count);
    // Advances the effect by `dt` seconds (the frame does this in Update).
    void Simulate(float dt);
    // From now on every random pick comes from a generator of this system's own.
    void UseOwnRandom(uint64_t seed);
    bool ownRandom() const { return own_ != nullptr; }

    // Playing from Play until stopped, or (not looping) until the cycle ended and the last
    // particle died. False while paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return emitting_ && !paused_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return time_; }

    // A particle's colour and size now; its drawn width (less while a flake turns edge-on).
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    float WidthOf(const Particle& p) const;
    // Where a particle is in the world.
    Vector3 WorldPosition(const Particle& p) const;

    Bounds bounds() const override;

  protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void Draw(detail::RenderContext& context) const override;

  private:
    void Age(float dt);
    void RunEmission(float dt);
    void EmitBurstsBetween(float from, float to);
    void EmitOne();
    Vector3 RandomDirection() const;
    float Pick(RandomRange r) const;
    float Unit() const;

    std::vector<Particle> particles_;
    float time_ = 0.0f;
    float pending_ = 0.0f;  // fractions of a particle owed to the emission rate
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    std::unique_ptr<SeededRandom> own_;
};

}  // namespace engine
