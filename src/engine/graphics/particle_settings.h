#pragma once
// How a particle system emits, moves and looks. A plain value: effects (a crash, an explosion,
// an unlock sparkle) can be kept as presets and assigned whole.
#include <vector>

#include "engine/graphics/particle_shape.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/graphics_device.h"

namespace engine {

// A value picked at random between min and max for each particle.
struct RandomRange {
    float min = 0.0f;
    float max = 0.0f;
    constexpr RandomRange() = default;
    constexpr RandomRange(float v) : min(v), max(v) {}  // NOLINT: a constant reads as a number
    constexpr RandomRange(float lo, float hi) : min(lo), max(hi) {}
};

// A straight line over a particle's life: `start` at birth, `end` at death.
struct LifetimeLine {
    float start = 1.0f;
    float end = 1.0f;
    float At(float t) const { return start + (end - start) * t; }
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle
    int count = 10;
};

enum class ParticleSimulationSpace {
    World,  // particles stay where they were born when the system moves
    Local,  // particles move with the system's Transform
};

struct ParticleSettings {
    // Cycle: emission runs for `duration` seconds, again and again when looping.
    float duration = 1.0f;
    bool looping = true;
    bool playOnAwake = true;       // starts before the first update, and whenever re-enabled
    bool useUnscaledTime = false;  // runs on while the game is paused (menu effects)

    // Each particle at birth.
    RandomRange startLifetime{1.0f};
    RandomRange startSpeed{2.0f};
    RandomRange startSize{0.2f};
    Vector3 direction = Vector3::up();  // in the system's own space
    float spreadAngle = 30.0f;          // full angle of the cone around the direction (360: all)
    bool planar = true;                 // spread within the xy plane only (side view)
    float shapeRadius = 0.0f;           // born anywhere within this radius of the emitter

    // Over its life.
    float gravityModifier = 0.0f;  // times 9.81 m/s^2, downwards
    float drag = 0.0f;             // share of speed lost per second
    LifetimeLine sizeOverLifetime;
    Color startColor = Color::white();
    Color endColor = Color::white();  // colour over lifetime runs from start to end, alpha too
    // When set, each particle takes one of these at birth, multiplying the colour over its
    // life (confetti of many colours from one system).
    std::vector<Color> palette;
    // Turns per second of a flat flake about its upright axis: the drawn width follows the
    // turn, so paper flutters as it falls (0: a plain face).
    float flutter = 0.0f;

    // Emission.
    float rateOverTime = 10.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::World;

    // Look.
    ParticleShape shape = ParticleShape::Circle;
    BlendMode blend = BlendMode::Alpha;  // Additive for glows and sparks
};

}  // namespace engine
