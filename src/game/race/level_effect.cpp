/*
 * Shows crashes and landings as particles and plays the crash sound. The Make functions set up
 * particle systems on child objects, and DeadAnim and LandingAnim move those systems into place
 * and fire them. Update watches for a change of race controller and Follow subscribes to its
 * onStepped event. OnStepped then measures each jump in physics steps and calls LandingAnim when a
 * long enough one ends, while DeadAnim is called by the controller on a crash.
 */
#include "game/race/level_effect.h"

#include <algorithm>
#include <cmath>

#include "bike/bike_physics.h"
#include "engine/game_object.h"
#include "engine/graphics/particle_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/transform.h"
#include "game/audio/sound_fx.h"
#include "game/race/level_controller.h"

namespace flipline {

namespace {

using engine::Color;
using engine::ParticleSettings;

// Dry earth, light enough to show on dark ground and dark enough on snow.
constexpr Color kDust{0.67f, 0.6f, 0.5f, 0.8f};
// In front of the bike, towards the camera.
constexpr float kFrontZ = -0.4f;

// Common base for the three systems. With a rate of zero, particles come from bursts or from Emit
// alone, and the fixed seed gives each system a repeatable sequence of its own.
engine::ParticleSystem* MakeSystem(engine::GameObject& holder, const char* name, uint64_t seed) {
    engine::GameObject* g = engine::GameObject::Create(name, holder.transform());
    auto* ps = g->AddComponent<engine::ParticleSystem>();
    ps->UseOwnRandom(seed);
    ParticleSettings& s = ps->settings;
    s.looping = false;
    s.playOnAwake = false;
    s.rateOverTime = 0.0f;
    return ps;
}

}  // namespace

void LevelEffect::MakeEffects() {
    deadParticle = MakeCrashParticles(*gameObject());
    crashDust = MakeCrashDust(*gameObject());
    landingDust = MakeLandingDust(*gameObject());
}

engine::ParticleSystem* LevelEffect::MakeCrashParticles(engine::GameObject& holder) {
    engine::ParticleSystem* ps = MakeSystem(holder, "CrashSparks", 0x5BA4C5u);
    ParticleSettings& s = ps->settings;
    s.duration = 0.3f;
    // Both bursts fall within the duration of 0.3 s and make 58 sparks, so the cap of 120 has room
    // for two crashes close together.
    s.bursts = {{0.0f, 44}, {0.12f, 14}};
    s.startLifetime = {0.25f, 0.65f};
    s.startSpeed = {4.0f, 11.0f};
    s.startSize = {0.05f, 0.12f};
    s.spreadAngle = 150.0f;
    s.gravityModifier = 1.1f;
    s.drag = 0.6f;
    s.startColor = Color::FromHex(0xFFF1B8u);
    s.endColor = Color(1.0f, 0.45f, 0.1f, 0.0f);
    s.sizeOverLifetime = {1.0f, 0.3f};
    s.blend = engine::BlendMode::Additive;
    s.maxParticles = 120;
    return ps;
}

engine::ParticleSystem* LevelEffect::MakeCrashDust(engine::GameObject& holder) {
    engine::ParticleSystem* ps = MakeSystem(holder, "CrashDust", 0xD0571u);
    ParticleSettings& s = ps->settings;
    s.duration = 0.3f;
    // The two bursts make 34 puffs, and two crashes' worth, 68, fits under the cap of 80.
    s.bursts = {{0.0f, 22}, {0.1f, 12}};
    s.startLifetime = {0.9f, 1.7f};
    s.startSpeed = {0.8f, 3.2f};
    s.startSize = {0.35f, 0.8f};
    s.sizeOverLifetime = {1.0f, 2.6f};
    s.spreadAngle = 170.0f;
    s.shapeRadius = 0.45f;
    // Slightly negative, so the dust drifts upwards while the drag slows it.
    s.gravityModifier = -0.04f;
    s.drag = 2.2f;
    s.startColor = kDust;
    s.endColor = kDust.WithAlpha(0.0f);
    s.maxParticles = 80;
    return ps;
}

// Has no bursts, because the amount depends on the landing and LandingAnim emits it by hand. At 26
// particles for each of two wheels, three hard landings make 156 and stay under the cap of 160.
engine::ParticleSystem* LevelEffect::MakeLandingDust(engine::GameObject& holder) {
    engine::ParticleSystem* ps = MakeSystem(holder, "LandingDust", 0x1A4D1u);
    ParticleSettings& s = ps->settings;
    s.startLifetime = {0.45f, 1.0f};
    s.startSpeed = {1.0f, 3.6f};
    s.startSize = {0.16f, 0.42f};
    s.sizeOverLifetime = {1.0f, 2.2f};
    s.spreadAngle = 160.0f;
    s.shapeRadius = 0.2f;
    s.gravityModifier = 0.12f;
    s.drag = 2.4f;
    s.startColor = kDust.WithAlpha(0.7f);
    s.endColor = kDust.WithAlpha(0.0f);
    s.maxParticles = 160;
    return ps;
}

void LevelEffect::DeadAnim(engine::Vector3 position) {
    ++plays_;
    for (engine::ParticleSystem* ps : {deadParticle.get(), crashDust.get()}) {
        // Either system may be unset; the other one and the sound still play.
        if (!ps) continue;
        ps->transform()->setPosition({position.x, position.y, kFrontZ});
        ps->Play();
    }
    if (SoundFX* fx = SoundFX::Instance()) fx->crashSnd();
}

// The count for each wheel grows with the fall speed: 5 m/s gives 4 + 11 = 15, and from 10 m/s the
// limit of 26 holds. The sign of fallSpeed does not matter. Without a system or wheels nothing
// happens and the landing is not counted.
void LevelEffect::LandingAnim(const std::vector<engine::Vector2>& wheels, float fallSpeed) {
    engine::ParticleSystem* ps = landingDust.get();
    if (!ps || wheels.empty()) return;
    ++landings_;
    // A hop kicks a little, a drop from high a cloud.
    int perWheel = std::clamp(static_cast<int>(4.0f + 2.2f * std::fabs(fallSpeed)), 4, 26);
    for (engine::Vector2 at : wheels) {
        ps->transform()->setPosition({at.x, at.y, kFrontZ + 0.1f});
        ps->Emit(perWheel);
    }
    if (!ps->isPlaying()) ps->Play();
}

// ---- following the race --------------------------------------------------------------------

void LevelEffect::Update() {
    // Polled each frame, so a controller that appears late or replaces another is picked up.
    LevelController* race = LevelController::Instance();
    if (race != race_.get()) Follow(race);
}

void LevelEffect::OnDestroy() {
    // The event's callback holds a bare pointer to this object, so it must be gone before the
    // object is.
    if (LevelController* race = race_.get()) race->onStepped.RemoveOwner(this);
}

// Moves the subscription from the old race to the new one; a null race just ends it. Passing this
// as the owner is what lets RemoveOwner find the callback again.
void LevelEffect::Follow(LevelController* race) {
    if (LevelController* old = race_.get()) old->onStepped.RemoveOwner(this);
    race_ = race;
    airSteps_ = 0;
    if (race) race->onStepped.Add([this](const RaceStep&) { OnStepped(); }, this);
}

// After each physics step: how long the bike has been in the air, and whether it just came
// down. Only read, never written.
void LevelEffect::OnStepped() {
    LevelController* race = race_.get();
    bike::BikePhysics* bike = race ? race->bikeController.get() : nullptr;
    // A race that is not running or a rider thrown off forgets the jump, so a tumbling wreck
    // raises no landing dust.
    if (!bike || !race->isRacing || bike->riderDetached()) {
        airSteps_ = 0;
        return;
    }
    engine::Rigidbody2D* body = bike->mainBody();
    if (bike->InAir()) {
        ++airSteps_;
        // Taken while still in the air, since the contact may already have stopped the fall by the
        // first grounded step. Upward speed counts as zero.
        if (body) fallSpeed_ = std::min(0.0f, body->velocity().y);
        return;
    }
    if (airSteps_ >= kLandingAirSteps) {
        // Taking the radius off a wheel's centre gives its lowest point: a centre at height 2 with
        // radius 0.5 puts the dust at 1.5.
        float r = bike->tuning().wheelRadius;
        std::vector<engine::Vector2> wheels;
        for (engine::Rigidbody2D* w : {bike->rearWheel(), bike->frontWheel()})
            if (w) wheels.push_back(w->position() - engine::Vector2{0.0f, r});
        LandingAnim(wheels, fallSpeed_);
    }
    airSteps_ = 0;
    fallSpeed_ = 0.0f;
}

}  // namespace flipline
