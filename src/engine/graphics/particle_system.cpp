/*
 * Emits particles, moves them and draws each as a quad facing the camera. Update() passes the
 * frame's time to Simulate(), which ages the live particles, then runs emission, then checks
 * whether the system has finished. Emission, whether from the rate, from bursts or by hand, ends
 * in EmitOne(), which fills the list that Draw() and bounds() read. The simulation space setting
 * decides whether stored positions are in world or local space, so birth, gravity and drawing must
 * agree on it.
 */
#include "engine/graphics/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/application.h"
#include "engine/graphics/detail/graphics_world.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
constexpr int kMaxCyclesPerStep = 1000;

// Two unit vectors at right angles to `axis` and to each other.
void Perpendiculars(Vector3 axis, Vector3& u, Vector3& v) {
    // The helper must not lie along the axis, or the cross product would vanish; a nearly vertical
    // axis takes the x axis instead. The axis must be a unit vector for v to be one.
    Vector3 helper = std::fabs(axis.y) < 0.9f ? Vector3::up() : Vector3::right();
    u = Vector3::Cross(helper, axis).normalized();
    v = Vector3::Cross(axis, u);
}

}  // namespace

float ParticleSystem::Unit() const {
    if (!own_) return Random::value();
    // The top 24 bits, as the engine's own floats take them.
    return static_cast<float>(own_->NextU64() >> 40) / static_cast<float>(1u << 24);
}

// Equal ends return without drawing a number, so turning a constant setting into a range shifts
// the later values of a seeded sequence.
float ParticleSystem::Pick(RandomRange r) const {
    if (r.min == r.max) return r.min;
    if (!own_) return Random::Range(r.min, r.max);
    return r.min + (r.max - r.min) * Unit();
}

void ParticleSystem::UseOwnRandom(uint64_t seed) {
    own_ = std::make_unique<SeededRandom>(seed);
}

// Play on awake waits for Start, so the code that adds the system can set it up first; a
// system that is switched off and on again starts over at once.
void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (started() && settings.playOnAwake) Play();
}

void ParticleSystem::Start() {
    if (settings.playOnAwake && !playing_) Play();
}

void ParticleSystem::Update() {
    Simulate(settings.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// Three cases: a paused system that was playing resumes with its clock intact, one still emitting
// is left alone, and any other starts a new cycle at time 0. Particles still alive from an earlier
// cycle are kept.
void ParticleSystem::Play() {
    if (paused_) {
        paused_ = false;
        if (playing_) return;  // resumed where it was
    }
    if (playing_ && emitting_) return;
    playing_ = emitting_ = true;
    time_ = 0.0f;
    pending_ = 0.0f;
}

// Without clear, the particles already born live on: Simulate() doesn't need playing_ to age them,
// and lifting the pause lets it run.
void ParticleSystem::Stop(bool clear) {
    playing_ = emitting_ = paused_ = false;
    if (clear) Clear();
}

void ParticleSystem::Pause() {
    paused_ = true;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::Simulate(float dt) {
    if (paused_ || dt <= 0.0f) return;
    // Ageing comes before emission so that new particles start at their birth place with age 0,
    // not already moved by this step.
    Age(dt);
    if (emitting_) RunEmission(dt);
    // A system counts as playing until its last particle has died, not just until emission ends.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Age(float dt) {
    Vector3 gravity = Vector3::down() * (kGravity * settings.gravityModifier);
    // Local particles keep their velocity in the system's own space, so world-down gravity has to
    // be turned into that space first.
    if (settings.simulationSpace == ParticleSimulationSpace::Local)
        gravity = transform()->InverseTransformDirection(gravity);
    // Drag 2 over 0.1 s keeps 0.8 of the speed. The floor at 0 stops a long step from turning the
    // velocity round.
    const float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

// Splits the step at cycle ends so bursts and rate stay right across a loop: with duration 1, time
// 0.9 and dt 0.3, it runs 0.1 to the end and then 0.2 of the next cycle.
void ParticleSystem::RunEmission(float dt) {
    const float duration = std::max(settings.duration, 1e-4f);
    float remaining = dt;
    // The cycle limit bounds the work when a long step meets a very short duration; time left over
    // is dropped.
    for (int cycles = 0; remaining > 0.0f && emitting_ && cycles < kMaxCyclesPerStep;) {
        float step = std::min(remaining, duration - time_);
        EmitBurstsBetween(time_, time_ + step);
        pending_ += std::max(settings.rateOverTime, 0.0f) * QualitySettings::particleScale() * step;
        // The fraction carries over: at rate 10 and full particle scale, a step of 0.25 s is worth
        // 2.5, so 2 are emitted now and the remaining 0.5 makes it 3 next time.
        int due = static_cast<int>(pending_);
        pending_ -= float(due);
        Emit(due);
        time_ += step;
        remaining -= step;
        // The tolerance lets a cycle end even when adding up steps leaves the clock a rounding
        // error short.
        if (time_ < duration - 1e-6f) break;
        if (settings.looping) {
            time_ = 0.0f;
            ++cycles;
        } else {
            time_ = duration;
            emitting_ = false;
        }
    }
}

void ParticleSystem::EmitBurstsBetween(float from, float to) {
    // The start is included and the end is not, so a burst on the border of two steps fires in the
    // later one only. Its time must therefore be below the duration.
    for (const ParticleBurst& b : settings.bursts)
        if (b.time >= from && b.time < to) Emit(ScaledBurst(b.count));
}

int ParticleSystem::ScaledBurst(int count) {
    // The quality's share of it, but a burst that is there at all shows at least one.
    if (count <= 0) return 0;
    // At scale 0.25 a burst of 10 gives 3 (2.5 rounded up), and a burst of 1 rounds to 0 but is
    // lifted to 1.
    return std::max(1,
                    static_cast<int>(std::lround(float(count) * QualitySettings::particleScale())));
}

Vector3 ParticleSystem::RandomDirection() const {
    Vector3 axis = settings.direction.normalized();
    // A unit vector has a squared length of 1, so less than 0.5 means the direction was too short
    // to normalise; up stands in.
    if (axis.sqrMagnitude() < 0.5f) axis = Vector3::up();
    const float half = Mathf::Clamp(settings.spreadAngle, 0.0f, 360.0f) * 0.5f * Mathf::Deg2Rad;
    if (settings.planar) {
        // The angle is full, so 30 gives 15 degrees to either side. The turn is about z and leaves
        // the axis's z part as it was.
        float a = Pick({-half, half});
        float c = std::cos(a), s = std::sin(a);
        return {axis.x * c - axis.y * s, axis.x * s + axis.y * c, axis.z};
    }
    // Even over the cap of the cone.
    float cosT = Pick({std::cos(std::min(half, Mathf::PI)), 1.0f});
    // Equal steps in the cosine cover equal areas of a sphere, while an evenly picked angle would
    // crowd the middle. At 360 degrees the cosine runs from -1 to 1, the whole sphere.
    float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    float phi = Pick({0.0f, 2.0f * Mathf::PI});
    Vector3 u, v;
    Perpendiculars(axis, u, v);
    return axis * cosT + (u * std::cos(phi) + v * std::sin(phi)) * sinT;
}

void ParticleSystem::EmitOne() {
    // Holds for Emit() by hand as well. Particles refused here are not made up later, as
    // RunEmission() has already taken them off pending_.
    if (particleCount() >= settings.maxParticles) return;
    Particle p;
    p.lifetime = std::max(Pick(settings.startLifetime), 1e-4f);
    float speed = Pick(settings.startSpeed);
    p.startSize = std::max(Pick(settings.startSize), 0.0f);
    Vector3 dir = RandomDirection();
    Vector3 offset;
    if (settings.shapeRadius > 0.0f) {
        if (settings.planar) {
            // The square root spreads births evenly over the disc: a draw of 0.25 gives half the
            // radius, and the inner half holds a quarter of the area.
            float r = settings.shapeRadius * std::sqrt(Unit());
            float a = Pick({0.0f, 2.0f * Mathf::PI});
            offset = {r * std::cos(a), r * std::sin(a), 0.0f};
        } else {
            // Anywhere in the ball: a uniform direction at a cube-root spread distance.
            float z = Pick({-1.0f, 1.0f});
            float a = Pick({0.0f, 2.0f * Mathf::PI});
            float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
            float r = settings.shapeRadius * std::cbrt(Unit());
            offset = Vector3(ring * std::cos(a), ring * std::sin(a), z) * r;
        }
    }
    // World particles take the Transform once, at birth. Local ones stay in the system's space,
    // and Draw() and WorldPosition() apply the Transform each time.
    if (settings.simulationSpace == ParticleSimulationSpace::World) {
        p.position = transform()->TransformPoint(offset);
        p.velocity = transform()->TransformDirection(dir) * speed;
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    if (!settings.palette.empty()) {
        auto i = static_cast<size_t>(Unit() * float(settings.palette.size()));
        // The clamp keeps a draw that reaches the palette's size, by value or by rounding, on the
        // last entry.
        p.tint = settings.palette[std::min(i, settings.palette.size() - 1)];
    }
    // A random starting phase keeps flakes born together from turning in step.
    if (settings.flutter != 0.0f) p.phase = Unit();
    particles_.push_back(p);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    return Color::Lerp(settings.startColor, settings.endColor, p.normalizedAge()) * p.tint;
}

float ParticleSystem::WidthOf(const Particle& p) const {
    float size = SizeOf(p);
    if (settings.flutter == 0.0f) return size;
    // Counted in whole turns: phase 0 and flutter 0.5 at age 0.5 give a quarter turn, where the
    // cosine is 0 and the width falls to its 15% floor.
    float turn = p.phase + settings.flutter * p.age;
    // Never quite edge-on: a sliver still catches the light.
    return size * std::max(0.15f, std::fabs(std::cos(turn * 2.0f * Mathf::PI)));
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return p.startSize *
           std::max(settings.sizeOverLifetime.At(Mathf::Clamp01(p.normalizedAge())), 0.0f);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return settings.simulationSpace == ParticleSimulationSpace::World
               ? p.position
               : transform()->TransformPoint(p.position);
}

Bounds ParticleSystem::bounds() const {
    if (particles_.empty()) return {};
    // Starts from the first particle because a default box could pull in a point where no particle
    // is.
    Bounds b(WorldPosition(particles_[0]), Vector3::zero());
    float size = 0.0f;
    for (const Particle& p : particles_) {
        b.Encapsulate(WorldPosition(p));
        size = std::max(size, SizeOf(p));
    }
    // Every side is padded by half the largest current size, since the box so far holds only the
    // centres.
    b.extents += Vector3::one() * (size * 0.5f);
    return b;
}

void ParticleSystem::Draw(detail::RenderContext& context) const {
    if (particles_.empty()) return;
    const detail::View& view = context.view;
    // Folding the Transform into the matrix lets one loop serve both simulation spaces.
    const Matrix4x4 toView = settings.simulationSpace == ParticleSimulationSpace::World
                                 ? view.worldToView
                                 : view.worldToView * transform()->localToWorldMatrix();
    detail::DrawState state{context.world.ParticleTexture(settings.shape), settings.blend,
                            sortingOrder, sortingOffset, false};
    for (const Particle& p : particles_) {
        Vector3 c = toView.MultiplyPoint3x4(p.position);
        // Tested by the centre alone, so a particle vanishes whole at the near or far plane.
        if (c.z < view.nearPlane || c.z > view.farPlane) continue;
        // Sizes are applied after the move to view space, so the Transform's scale spreads local
        // particles apart but doesn't enlarge them.
        float h = SizeOf(p) * 0.5f;
        float w = WidthOf(p) * 0.5f;
        Color color = ColorOf(p);
        if (h <= 0.0f || color.a <= 0.0f) continue;
        // View-space corners: the quad always faces the camera.
        context.list.AddQuad({{c.x - w, c.y - h, c.z}, color, {0, 1}},
                             {{c.x - w, c.y + h, c.z}, color, {0, 0}},
                             {{c.x + w, c.y + h, c.z}, color, {1, 0}},
                             {{c.x + w, c.y - h, c.z}, color, {1, 1}}, state, c.z);
    }
}

}  // namespace engine
