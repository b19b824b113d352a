// Particle effects: emission, motion, colour over life, control and drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/particle_system.h"
#include "engine/random.h"
#include "engine/time.h"
#include "graphics_fixture.h"

namespace graphics_test {
namespace {

// Systems here are stepped by hand with Simulate or through whole frames with Frames and
// RunForSeconds, so a test can pick exact step lengths or the real frame loop.
class ParticleTest : public testing_support::RuntimeTest {
  protected:
    // Turns off both the automatic start and the steady rate, so the particles a test counts come
    // from the bursts, Emit calls or rate it sets itself. Changing settings after AddComponent is
    // early enough because the automatic start waits for the first frame.
    ParticleSystem* Make(Vector3 at = {}) {
        GameObject* g = GameObject::Create("Effect");
        g->transform()->setPosition(at);
        auto* ps = g->AddComponent<ParticleSystem>();
        ps->settings.playOnAwake = false;  // tests start it themselves
        ps->settings.rateOverTime = 0.0f;
        return ps;
    }
    // One burst of `count` at the start of a single cycle.
    static void Burst(ParticleSystem* ps, int count, float lifetime) {
        // Without looping the burst fires once. The cycle is kept at half a second so that
        // emission ends well before particles with a longer lifetime do.
        ps->settings.looping = false;
        ps->settings.duration = 0.5f;
        ps->settings.bursts = {{0.0f, count}};
        ps->settings.startLifetime = lifetime;
    }
};

TEST_F(ParticleTest, BurstLivesForItsLifetimeThenTheSystemStops) {
    ParticleSystem* ps = Make();
    Burst(ps, 25, 1.0f);
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 25);
    // The particles are now a little over 0.9 s old, short of their 1.0 s. The system counts as
    // playing while they live, even though it has stopped emitting.
    runtime->RunForSeconds(0.9);
    EXPECT_EQ(ps->particleCount(), 25);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());  // the half-second cycle is over
    // Takes the age past 1.0 s, so the last particle dies and the system stops by itself.
    runtime->RunForSeconds(0.2);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, LoopingBurstsRepeatEveryCycle) {
    ParticleSystem* ps = Make();
    ps->settings.duration = 0.5f;
    ps->settings.bursts = {{0.0f, 3}, {0.25f, 2}};
    ps->settings.startLifetime = 10.0f;
    ps->Play();
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 3);
    // Moves the cycle from 0.1 to 0.3 s, across the second burst at 0.25: 3 + 2 = 5.
    ps->Simulate(0.2f);
    EXPECT_EQ(ps->particleCount(), 5);
    // Runs from 0.3 to 1.3 s, passing bursts at 0.5, 0.75, 1.0 and 1.25: 3 + 2 + 3 + 2 = 10 more.
    // A long step must not skip or merge the cycles inside it.
    ps->Simulate(1.0f);  // two more whole cycles in one step
    EXPECT_EQ(ps->particleCount(), 15);
    // Steps ending right on a burst's time fire it once, in the step that starts there.
    ps->Clear();
    // Clear removes the particles and Stop ends the cycle, so the next Play counts from time zero
    // again.
    ps->Stop();
    ps->Play();
    ps->Simulate(0.25f);
    EXPECT_EQ(ps->particleCount(), 3);
    // This step covers 0.25 to 0.5 s: it fires the 2 due at its start but leaves the next cycle's
    // 3, due exactly at 0.5, for the step after.
    ps->Simulate(0.25f);
    EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(ParticleTest, RateOverTimeEmitsSteadilyUpToTheCap) {
    ParticleSystem* ps = Make();
    ps->settings.rateOverTime = 30.0f;
    ps->settings.startLifetime = 100.0f;
    ps->Play();
    // One second in sixty steps. At 30 a second each step is owed half a particle, so the fraction
    // must carry over from step to step or nothing would ever appear.
    for (int i = 0; i < 60; ++i)
        ps->Simulate(1.0f / 60.0f);
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    // Another second at this rate would give about 60. The lifetime of 100 s rules out deaths, so
    // a count of exactly 40 comes from the cap.
    ps->settings.maxParticles = 40;
    for (int i = 0; i < 60; ++i)
        ps->Simulate(1.0f / 60.0f);
    EXPECT_EQ(ps->particleCount(), 40);
}

TEST_F(ParticleTest, GravityPullsParticlesDown) {
    for (float gravity : {0.0f, 1.0f, 2.0f}) {
        ParticleSystem* ps = Make({0, 10, 0});
        ps->settings.gravityModifier = gravity;
        ps->settings.startSpeed = 0.0f;
        ps->settings.startLifetime = 5.0f;
        // Emit and Simulate work here on a system that was never played, so no cycle or burst is
        // involved.
        ps->Emit(4);
        for (int i = 0; i < 60; ++i)
            ps->Simulate(1.0f / 60.0f);
        for (const Particle& p : ps->particles()) {
            EXPECT_NEAR(p.velocity.y, -9.81f * gravity, 1e-3f);
            // After one second the exact fall is 4.905 times the modifier. Stepping velocity first
            // and then position at 1/60 s overshoots that by about 0.082 times the modifier, which
            // the tolerance of 0.1 allows for; with no gravity almost no error is accepted.
            EXPECT_NEAR(p.position.y, 10.0f - 0.5f * 9.81f * gravity, 0.1f * gravity + 1e-4f);
            EXPECT_NEAR(p.position.x, 0.0f, 1e-5f);
        }
    }
}

TEST_F(ParticleTest, ColourAndSizeFollowTheParticlesLife) {
    ParticleSystem* ps = Make();
    ps->settings.startColor = Color(1.0f, 0.8f, 0.0f, 1.0f);
    ps->settings.endColor = Color(1.0f, 0.0f, 0.0f, 0.0f);
    ps->settings.startSize = 0.4f;
    ps->settings.sizeOverLifetime = {1.0f, 0.25f};
    ps->settings.startLifetime = 2.0f;
    ps->Emit(1);
    const Particle& p = ps->particles()[0];
    EXPECT_EQ(ps->ColorOf(p), ps->settings.startColor);
    EXPECT_FLOAT_EQ(ps->SizeOf(p), 0.4f);
    // Half of the 2 s lifetime. Green goes from 0.8 to 0.4, alpha from 1 to 0.5, and the size
    // factor from 1 to 0.625, halfway between 1 and 0.25.
    ps->Simulate(1.0f);
    // Taken again after the step, so the checks do not rely on a reference obtained before the
    // particles were updated.
    const Particle& half = ps->particles()[0];
    Color c = ps->ColorOf(half);
    EXPECT_NEAR(c.g, 0.4f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    EXPECT_NEAR(ps->SizeOf(half), 0.4f * 0.625f, 1e-5f);
}

TEST_F(ParticleTest, SpreadKeepsDirectionsInsideTheCone) {
    struct Case {
        float spread;
        bool planar;
    };
    // Covers no spread at all, a flat fan, a cone in three dimensions and a full circle. Each case
    // gets a new system, so its particles do not mix with those of another.
    for (Case k : {Case{0, true}, Case{90, true}, Case{60, false}, Case{360, true}}) {
        ParticleSystem* ps = Make();
        ps->settings.spreadAngle = k.spread;
        ps->settings.planar = k.planar;
        ps->settings.startSpeed = {2.0f, 5.0f};
        ps->settings.direction = Vector3::right();
        ps->Emit(200);
        float widest = 0.0f;
        for (const Particle& p : ps->particles()) {
            float speed = p.velocity.magnitude();
            EXPECT_GE(speed, 2.0f - 1e-4f);
            EXPECT_LE(speed, 5.0f + 1e-4f);
            if (k.planar) {
                EXPECT_NEAR(p.velocity.z, 0.0f, 1e-5f);
            }
            widest = std::max(widest, Vector3::Angle(p.velocity, Vector3::right()));
        }
        // The spread is the full opening angle, so a direction may lean at most half of it from
        // the axis: 45 degrees for a spread of 90, 180 for 360.
        EXPECT_LE(widest, k.spread * 0.5f + 0.01f);
        // An upper bound alone would pass if all particles went straight ahead. Among 200
        // particles the widest must reach 80% of the half angle, such as 36 of 45 degrees. A
        // spread of zero has no width to fill.
        if (k.spread > 0) {
            EXPECT_GT(widest, k.spread * 0.4f) << "the whole cone is used";
        }
    }
}

TEST_F(ParticleTest, PauseFreezesStopEndsEmissionClearEmpties) {
    ParticleSystem* ps = Make();
    ps->settings.rateOverTime = 20.0f;
    ps->settings.startLifetime = 10.0f;
    ps->settings.startSpeed = 1.0f;
    ps->Play();
    ps->Simulate(0.5f);
    const int before = ps->particleCount();
    // A copy, not a reference, so it can be compared with the position after later steps.
    const Vector3 where = ps->particles()[0].position;
    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(ps->isPlaying());
    // A paused system ignores even an explicit step: at 20 a second this one would otherwise have
    // added about 20 particles and moved the old ones.
    ps->Simulate(1.0f);
    EXPECT_EQ(ps->particleCount(), before);
    EXPECT_EQ(ps->particles()[0].position, where);
    ps->Play();  // resumes
    EXPECT_TRUE(ps->isPlaying());
    ps->Simulate(0.5f);
    EXPECT_GT(ps->particleCount(), before);

    ps->Stop();
    const int stopped = ps->particleCount();
    // The oldest particle is about 1.5 s old by now, far below its 10 s lifetime, so the count can
    // stay the same only if nothing is emitted.
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), stopped) << "no new ones, the old ones live on";
    EXPECT_FALSE(ps->isPlaying());
    ps->Emit(3);  // still works when stopped
    EXPECT_EQ(ps->particleCount(), stopped + 3);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, WorldParticlesStayWhereTheyWereBornLocalOnesFollow) {
    ParticleSystem* world = Make({1, 0, 0});
    ParticleSystem* local = Make({1, 0, 0});
    local->settings.simulationSpace = ParticleSimulationSpace::Local;
    // Each particle is born at (1, 0, 0) and its object then moves to (6, 2, 0). With no start
    // speed, any difference between the two comes from the simulation space alone.
    for (ParticleSystem* ps : {world, local}) {
        ps->settings.startSpeed = 0.0f;
        ps->settings.startLifetime = 5.0f;
        ps->Emit(1);
        ps->transform()->setPosition({6, 2, 0});
        ps->Simulate(0.1f);
    }
    EXPECT_EQ(world->WorldPosition(world->particles()[0]), Vector3(1, 0, 0));
    EXPECT_EQ(local->WorldPosition(local->particles()[0]), Vector3(6, 2, 0));
}

TEST_F(ParticleTest, SameSeedReplaysTheSameEffect) {
    auto run = [&] {
        // Reseeding the shared generator before anything else gives both runs the same sequence of
        // draws.
        Random::InitState(99);
        ParticleSystem* ps = Make();
        ps->settings.spreadAngle = 360.0f;
        ps->settings.startSpeed = {1.0f, 8.0f};
        ps->settings.startLifetime = {1.0f, 3.0f};
        ps->settings.shapeRadius = 0.5f;
        ps->Emit(50);
        ps->Simulate(0.3f);
        // Positions are copied out because the particles go away with the object destroyed below.
        std::vector<Vector3> out;
        for (const Particle& p : ps->particles())
            out.push_back(p.position);
        Object::DestroyImmediate(ps->gameObject());
        return out;
    };
    std::vector<Vector3> first = run(), second = run();
    EXPECT_EQ(first, second);
    // Guards against an empty success: if every particle got the same position, the two runs would
    // match without any randomness.
    EXPECT_NE(first[0], first[1]);
}

// A system with its own generator replays from its seed and leaves the game's draws alone:
// what the game draws next is the same whether the effect played or not.
TEST_F(ParticleTest, AnOwnSeedReplaysTheEffectWithoutTouchingTheGamesRandomness) {
    // Returns the game's next draw after the effect. With play false the system is set up and
    // destroyed in the same way but emits nothing, so the two results differ only if the effect
    // used the shared generator.
    auto run = [&](bool play, std::vector<Vector3>* out) {
        Random::InitState(7);
        ParticleSystem* ps = Make();
        ps->UseOwnRandom(42);
        ps->settings.spreadAngle = 360.0f;
        ps->settings.startSpeed = {1.0f, 8.0f};
        ps->settings.shapeRadius = 0.5f;
        // Palette and flutter are switched on so that any draws they make are covered along with
        // direction, speed and position.
        ps->settings.palette = {Color::red(), Color::green()};
        ps->settings.flutter = 1.0f;
        if (play) {
            ps->Emit(40);
            ps->Simulate(0.2f);
            for (const Particle& p : ps->particles())
                out->push_back(p.position);
        }
        Object::DestroyImmediate(ps->gameObject());
        return Random::value();
    };
    std::vector<Vector3> first, second;
    float afterEffect = run(true, &first);
    // Passing null is fine here because the list is written to only when play is true.
    EXPECT_EQ(afterEffect, run(false, nullptr)) << "the game's next draw moved";
    run(true, &second);
    EXPECT_EQ(first, second);
    EXPECT_NE(first[0], first[1]);
}

// Confetti: each flake keeps a colour of the palette through its life, fading as the colour
// over life says, and flutters: its drawn width swings while its height stays.
TEST_F(ParticleTest, PaletteFlakesKeepTheirColourAndFlutter) {
    ParticleSystem* ps = Make();
    ps->UseOwnRandom(3);
    Burst(ps, 60, 2.0f);
    ps->settings.palette = {Color::red(), Color::blue()};
    ps->settings.endColor = Color(1, 1, 1, 0);
    ps->settings.flutter = 2.0f;
    ps->Play();
    // A tiny step is enough to fire the burst due at time zero, and it leaves the flakes almost
    // their whole 2 s of life.
    ps->Simulate(0.01f);
    int red = 0, blue = 0;
    for (const Particle& p : ps->particles()) {
        red += p.tint == Color::red();
        blue += p.tint == Color::blue();
    }
    // Every tint must equal one palette entry exactly, with no blends between them. The bounds of
    // 10 are loose, and the fixed seed keeps the split the same from run to run.
    EXPECT_EQ(red + blue, 60);
    EXPECT_GT(red, 10);
    EXPECT_GT(blue, 10);
    const Particle first = ps->particles().front();
    EXPECT_FLOAT_EQ(ps->ColorOf(first).a,
                    Color::Lerp(Color::white(), Color(1, 1, 1, 0), first.normalizedAge()).a);
    float widest = 0.0f, narrowest = 1e9f;
    // Half a second of steps. No flake reaches its 2 s lifetime in that time, so none has to be
    // removed while the front one is watched.
    for (int i = 0; i < 30; ++i) {
        ps->Simulate(1.0f / 60.0f);
        const Particle& p = ps->particles().front();
        widest = std::max(widest, ps->WidthOf(p));
        narrowest = std::min(narrowest, ps->WidthOf(p));
        EXPECT_LE(ps->WidthOf(p), ps->SizeOf(p) + 1e-6f);
    }
    EXPECT_LT(narrowest, widest * 0.5f) << "the flake turns";
    // The colour over life goes from white to transparent white, which leaves red at 1, so the
    // drawn red must still be that of the tint.
    EXPECT_EQ(ps->ColorOf(ps->particles().front()).r, ps->particles().front().tint.r);
}

TEST_F(ParticleTest, PlayOnAwakeStartsWithTheObjectAndFramesDriveIt) {
    GameObject* g = GameObject::Create("Effect");
    auto* ps = g->AddComponent<ParticleSystem>();
    // Set up after adding it: the burst still comes at the start of the first cycle.
    ps->settings.rateOverTime = 60.0f;
    ps->settings.bursts = {{0.0f, 5}};
    ps->settings.duration = 10.0f;
    EXPECT_FALSE(ps->isPlaying());
    Frames(1);
    EXPECT_TRUE(ps->isPlaying());
    // The 5 of the burst plus 1 from the rate: 60 a second over a frame of 1/60 s.
    EXPECT_EQ(ps->particleCount(), 6);
    Frames(29);
    EXPECT_NEAR(ps->particleCount(), 35, 1);
    // Game time frozen: the effect waits, unless it runs on unscaled time.
    Time::setTimeScale(0.0f);
    Frames(10);
    EXPECT_NEAR(ps->particleCount(), 35, 1);
    ps->settings.useUnscaledTime = true;
    // Ten frames of unscaled time add about 10 to the 35, although game time stands still.
    Frames(10);
    EXPECT_GT(ps->particleCount(), 40);
    // Switched off and on again: it starts over (a fresh burst) at once.
    Time::setTimeScale(1.0f);
    // The true argument also removes the living particles; otherwise they would be counted with
    // the fresh burst below.
    ps->Stop(true);
    g->SetActive(false);
    g->SetActive(true);
    // No frame has run since the object came back, so being switched on again starts the system
    // directly, unlike the first start.
    EXPECT_TRUE(ps->isPlaying());
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 6);
}

using ParticleDrawTest = HeadlessTest;

// The blue wall stands at depth 3. The particle is first put in front of it at depth 0 and then
// behind it at depth 6.
TEST_F(ParticleDrawTest, ParticlesAreDrawnAtTheirPlaceInFrontOfFartherThings) {
    Camera* c = MakeCamera();
    MeshObject(QuadMesh(30), {0, 0, 3}, Color::blue());
    GameObject* g = GameObject::Create("Effect");
    g->transform()->setPosition({2, 1, 0});
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->settings.playOnAwake = false;
    ps->settings.startSpeed = 0.0f;
    ps->settings.startSize = 1.5f;
    ps->settings.startLifetime = 10.0f;
    ps->settings.shape = ParticleShape::Square;
    // Equal start and end colours keep the particle solid red at any age, so the pixel check does
    // not depend on when the frame is drawn.
    ps->settings.startColor = ps->settings.endColor = Color::red();
    ps->Emit(1);
    Frame();
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {2, 1, 0}), Color::red(), 8));
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {-2, -1, 0}), Color::blue()));
    // Behind the wall it is hidden.
    ps->Clear();
    // Moving the object would not take the old particle along, since particles stay where they
    // were born by default. It is cleared and a new one is emitted at the new place.
    g->transform()->setPosition({2, 1, 6});
    ps->Emit(1);
    Frame();
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {2, 1, 6}), Color::blue()));
}

}  // namespace
}  // namespace graphics_test
