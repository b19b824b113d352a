/*
 * Builds the settings of the showroom's particle effects from one shared base. Burst sets what
 * they have in common, a single release at time zero with no steady emission, and each public
 * function then overrides speed, size, direction and colours. Their end colours have zero alpha,
 * so particles fade out instead of vanishing at once.
 */
#include "game/garage/garage_effects.h"

namespace flipline::garage_effects {

using engine::Color;

namespace {

// One burst, played on request, on unscaled time like the screens over it.
engine::ParticleSettings Burst(int count, float lifetime) {
    engine::ParticleSettings s;
    s.looping = false;
    s.playOnAwake = false;
    s.useUnscaledTime = true;
    s.duration = lifetime;
    s.rateOverTime = 0.0f;
    s.bursts = {{0.0f, count}};
    // Lifetimes spread between 60 and 100 percent of the length, so no particle outlives
    // `duration`: for 1.6 s they run from 0.96 to 1.6 s.
    s.startLifetime = {lifetime * 0.6f, lifetime};
    s.planar = false;
    s.blend = engine::BlendMode::Additive;
    return s;
}

}  // namespace

engine::ParticleSettings Select() {
    engine::ParticleSettings s = Burst(70, 0.7f);
    s.startSpeed = {2.5f, 3.5f};
    s.startSize = {0.08f, 0.16f};
    s.direction = {0, 0.15f, 1};
    s.spreadAngle = 360.0f;
    s.shapeRadius = 0.3f;
    s.drag = 2.5f;
    s.startColor = Color::FromHex(0xFFE3A6);
    s.endColor = Color(1.0f, 0.54f, 0.12f, 0.0f);
    s.sizeOverLifetime = {1.0f, 0.4f};
    return s;
}

engine::ParticleSettings Unlock() {
    engine::ParticleSettings s = Burst(140, 1.6f);
    s.startSpeed = {4.0f, 7.5f};
    s.startSize = {0.05f, 0.11f};
    s.direction = {0, 1, 0};
    s.spreadAngle = 70.0f;
    // Positive gravity pulls the confetti back down; Buy and Upgrade use negative values to make
    // their particles drift up.
    s.gravityModifier = 0.6f;
    s.drag = 0.6f;
    s.startColor = Color::FromHex(0xFFD447);
    s.endColor = Color(1.0f, 0.6f, 0.2f, 0.0f);
    s.shape = engine::ParticleShape::Square;
    // Replaces the additive blend from Burst, so confetti covers what is behind it instead of
    // brightening it.
    s.blend = engine::BlendMode::Alpha;
    return s;
}

engine::ParticleSettings Buy() {
    engine::ParticleSettings s = Burst(60, 0.9f);
    s.startSpeed = {1.5f, 3.5f};
    s.startSize = {0.06f, 0.14f};
    s.direction = {0, 1, 0};
    s.spreadAngle = 120.0f;
    s.shapeRadius = 0.9f;
    s.gravityModifier = -0.15f;
    s.drag = 1.2f;
    s.startColor = Color::FromHex(0xFFFFFF);
    s.endColor = Color(1.0f, 0.82f, 0.25f, 0.0f);
    return s;
}

engine::ParticleSettings Upgrade() {
    engine::ParticleSettings s = Burst(90, 1.1f);
    s.startSpeed = {2.0f, 4.5f};
    s.startSize = {0.05f, 0.12f};
    s.direction = {0, 1, 0};
    s.spreadAngle = 40.0f;
    s.shapeRadius = 1.1f;
    s.gravityModifier = -0.2f;
    s.startColor = Color::FromHex(0x8FE8FF);
    s.endColor = Color(0.2f, 0.5f, 1.0f, 0.0f);
    s.sizeOverLifetime = {1.0f, 0.2f};
    return s;
}

}  // namespace flipline::garage_effects
