/*
 * Checks when the 2D physics world advances and whether it advances the same way twice. The
 * stepping tests run frames through the fixture and compare Physics2D::stepCount() with a value
 * taken at the start, so they don't depend on earlier steps. The determinism and history tests
 * build a pile of bodies, run it, rebuild it after a restart or in a used world, and compare
 * positions and rotations bit for bit. Piles must be built in the same order with the same inputs
 * for that comparison to mean anything.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/physics/joints2d.h"
#include "engine/time.h"
#include "physics_fixture.h"

using namespace engine;
using physics_testing::PhysicsTest;

namespace {

class SteppingTest : public PhysicsTest {};

TEST_F(SteppingTest, WithAutoSimulationOffNothingMovesUntilSimulateIsCalled) {
    Physics2D::setAutoSimulation(false);
    Rigidbody2D* box = MakeBox({0.0f, 10.0f});
    long before = Physics2D::stepCount();
    Steps(30);
    EXPECT_FLOAT_EQ(box->position().y, 10.0f);
    EXPECT_EQ(Physics2D::stepCount(), before);

    // One step of 0.1 s under gravity of -9.81 gives 0.1 * -9.81 = -0.981.
    EXPECT_TRUE(Physics2D::Simulate(0.1f));
    EXPECT_EQ(Physics2D::stepCount(), before + 1);
    EXPECT_NEAR(box->velocity().y, -0.981f, 1e-4f);
    EXPECT_LT(box->transform()->position().y, 10.0f);
    // A zero or negative duration is refused and must not count as a step. The final check relies
    // on that: one Simulate plus one fixed step makes before + 2.
    EXPECT_FALSE(Physics2D::Simulate(0.0f));
    EXPECT_FALSE(Physics2D::Simulate(-1.0f));

    Physics2D::setAutoSimulation(true);
    Steps(1);
    EXPECT_EQ(Physics2D::stepCount(), before + 2);
}

TEST_F(SteppingTest, TheWorldStepsOncePerFixedStepAndNotWhileTimeIsFrozen) {
    MakeBox({0.0f, 10.0f});
    long before = Physics2D::stepCount();
    Steps(10);
    EXPECT_EQ(Physics2D::stepCount(), before + 10);
    // Frames still run at time scale 0, but no fixed step falls due in them.
    Time::setTimeScale(0.0f);
    Steps(10);
    EXPECT_EQ(Physics2D::stepCount(), before + 10);
}

TEST_F(SteppingTest, BeforeStepListenersActDuringThatStepOnly) {
    // Without gravity the listener's force is the only thing that changes the velocity.
    Physics2D::setGravity({0.0f, 0.0f});
    Rigidbody2D* box = MakeBox({0.0f, 0.0f});
    box->setMass(2.0f);
    int calls = 0;
    auto id = Physics2D::beforeStep().Add([&](float dt) {
        ++calls;
        EXPECT_FLOAT_EQ(dt, 1.0f / 60.0f);
        box->AddForce({120.0f, 0.0f});
    });
    Steps(3);
    // The listener captures locals by reference, so it has to go before the test ends.
    Physics2D::beforeStep().Remove(id);
    Steps(3);
    EXPECT_EQ(calls, 3);
    // Three steps of 120 / 2 = 60 units of acceleration for 1/60 s each give 3. A force that
    // lingered through the last three steps would give 6.
    EXPECT_NEAR(box->velocity().x, 3.0f * 120.0f / 2.0f / 60.0f, 1e-4f);
}

// Positions of every body after a scripted run, as raw bits.
std::vector<uint32_t> RunPile(PhysicsTest& t, std::vector<Rigidbody2D*>& bodies) {
    std::vector<uint32_t> bits;
    for (int frame = 0; frame < 240; ++frame) {
        // Six impulses in all, at frames 0, 40, 80, 120, 160 and 200. The list must not be empty.
        if (frame % 40 == 0) bodies.front()->AddForce({3.0f, 6.0f}, ForceMode2D::Impulse);
        Runtime::Current().RunFrame();
    }
    for (Rigidbody2D* rb : bodies) {
        float v[3] = {rb->position().x, rb->position().y, rb->rotation()};
        for (float f : v) {
            // Copying the bits makes the comparison exact: even 0.0 and -0.0 count as different.
            uint32_t u;
            std::memcpy(&u, &f, sizeof u);
            bits.push_back(u);
        }
    }
    (void)t;
    return bits;
}

class DeterminismTest : public PhysicsTest {
  protected:
    std::vector<Rigidbody2D*> MakePile() {
        MakeGround();
        std::vector<Rigidbody2D*> bodies;
        for (int i = 0; i < 12; ++i) {
            // Even indices are boxes and odd ones balls, with shifted columns so that they knock
            // against each other while falling.
            auto* rb = i % 2 ? MakeBall({(i % 4) * 0.7f, 1.0f + i * 1.1f}, 0.4f)
                             : MakeBox({(i % 3) * 0.6f, 1.0f + i * 1.1f}, {0.8f, 0.6f});
            bodies.push_back(rb);
        }
        // A joint between box 2 and ball 3 brings joint solving into the comparison as well as
        // contacts.
        auto* hinge = bodies[2]->gameObject()->AddComponent<HingeJoint2D>();
        hinge->setConnectedBody(bodies[3]);
        return bodies;
    }
};

TEST_F(DeterminismTest, TheSameCreationAndInputsGiveBitIdenticalRuns) {
    std::vector<Rigidbody2D*> first = MakePile();
    std::vector<uint32_t> a = RunPile(*this, first);
    Restart();
    std::vector<Rigidbody2D*> second = MakePile();
    std::vector<uint32_t> b = RunPile(*this, second);
    EXPECT_EQ(a, b);
    // A different input gives a different run (the comparison can fail).
    Restart();
    std::vector<Rigidbody2D*> third = MakePile();
    // A tiny push on the last body is enough, because the bits are compared without tolerance.
    third.back()->AddForce({0.01f, 0.0f}, ForceMode2D::Impulse);
    std::vector<uint32_t> c = RunPile(*this, third);
    EXPECT_NE(a, c);
}

}  // namespace

namespace {

class WorldHistoryTest : public PhysicsTest {
  protected:
    // A pile of boxes and balls dropped on a floor: where each one is after `steps`.
    std::vector<float> DropPile(int steps) {
        made_.push_back(MakeGround()->gameObject());
        std::vector<Rigidbody2D*> bodies;
        for (int i = 0; i < 24; ++i) {
            // Six to a row, by integer division: i = 13 lands in column 1 of row 2, at x = 0.9 - 2
            // = -1.1 and y = 1 + 2.2 + 0.1 = 3.3.
            Vector2 at{float(i % 6) * 0.9f - 2.0f,
                       1.0f + float(i / 6) * 1.1f + float(i % 3) * 0.1f};
            bodies.push_back(i % 2 ? MakeBox(at, {0.8f, 0.6f}) : MakeBall(at, 0.4f));
            made_.push_back(bodies.back()->gameObject());
        }
        Steps(steps);
        std::vector<float> where;
        for (Rigidbody2D* rb : bodies)
            where.insert(where.end(), {rb->position().x, rb->position().y, rb->rotation()});
        return where;
    }
    void DestroyPile() {
        // made_ includes the floor, so everything DropPile created goes, not just the falling
        // bodies.
        for (GameObject* g : made_)
            Object::Destroy(g);
        made_.clear();
        Steps(2);
    }
    // A new engine, so a new world.
    void RestartEngine() {
        // The pointers belong to the old engine, so they are dropped before it is replaced.
        made_.clear();
        Restart();
    }

  private:
    std::vector<GameObject*> made_;
};

TEST_F(WorldHistoryTest, BodiesStepTheSameWhateverTheWorldHeldBefore) {
    // One race after another: the second pile must fall exactly as it does in a new world.
    std::vector<float> fresh = DropPile(180);
    RestartEngine();
    DropPile(90);
    DestroyPile();
    std::vector<float> after = DropPile(180);
    // The sizes must match first, or memcmp could read past the end of the shorter vector.
    ASSERT_EQ(fresh.size(), after.size());
    EXPECT_EQ(0, std::memcmp(fresh.data(), after.data(), fresh.size() * sizeof(float)))
        << "a body's path depends on the bodies that lived in the world before it";
}

}  // namespace
