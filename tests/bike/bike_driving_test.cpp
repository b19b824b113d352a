/*
 * Drives a bike through the simulated world with faked buttons and checks how it moves: speed,
 * braking, flips, leaning, ground contact and fast impacts. Each test builds its ground and bike,
 * sets the buttons, runs frames and reads the bike's state. Buttons stay as they were set until
 * the test changes them, so a phase such as coasting begins when one is released. The limits are
 * ranges rather than exact values, as the results come out of a physics simulation.
 */
#include <gtest/gtest.h>

#include "bike_fixture.h"

using namespace bike_testing;
using namespace engine;
using bike::BikePhysics;
using bike::BikeTuning;

namespace {

class BikeDrivingTest : public BikeTest {
  protected:
    // The base SetUp runs first because the ground is created in the runtime. Tests that need
    // another ground call Restart and build their own.
    void SetUp() override {
        BikeTest::SetUp();
        MakeFlatGround();
    }
    // A ramp from x0 rising `height` over `length`, ending in a drop.
    void MakeRamp(float x0, float length, float height) {
        auto* g = GameObject::Create("Ramp");
        g->setLayer(LayerMask::kGround);
        auto* poly = g->AddComponent<PolygonCollider2D>();
        // A triangle with a vertical back face: x0 = 60, length 14 and height 5 put the lip at x =
        // 74, 5 m up.
        poly->SetPoints({{x0, 0.0f}, {x0 + length, height}, {x0 + length, 0.0f}});
    }
};

class TopSpeedTest : public BikeDrivingTest, public ::testing::WithParamInterface<BikeTuning> {};

TEST_P(TopSpeedTest, GasDrivesItForwardUpToAboutItsTopSpeed) {
    const BikeTuning& tuning = GetParam();
    BikePhysics* b = MakeBike(tuning);
    // Lets the bike settle on its wheels before the gas goes on.
    Seconds(0.5f);
    touch.gas = true;
    Seconds(1.0f);
    EXPECT_GT(b->Position().x, 1.0f);
    EXPECT_FLOAT_EQ(b->Accelerating(), 1.0f);
    EXPECT_FALSE(b->InAir());
    float top = HighestSpeed(b, 12 * 60, *runtime);
    EXPECT_GT(top, tuning.topSpeed * 0.9f);
    EXPECT_LT(top, tuning.topSpeed * 1.05f);
    // The peak could be a short spike, so the velocity after the last frame must be near the top
    // speed too.
    EXPECT_GT(b->mainBody()->velocity().x, tuning.topSpeed * 0.9f);
    EXPECT_LT(std::fabs(b->mainBody()->rotation()), 20.0f) << "still upright";
    touch.gas = false;
    Frames(1);
    EXPECT_FLOAT_EQ(b->Accelerating(), 0.0f);
}

// The preset's name becomes part of the test name, so it has to be unique and made of characters
// that GoogleTest accepts there, which leaves out spaces.
INSTANTIATE_TEST_SUITE_P(Presets, TopSpeedTest,
                         ::testing::Values(BikeTuning::Trail(), BikeTuning::Sport(),
                                           BikeTuning::Heavy()),
                         [](const auto& info) { return info.param.name; });

TEST_F(BikeDrivingTest, DifferentBikesFeelDifferent) {
    BikePhysics* sport = MakeBike(BikeTuning::Sport());
    BikePhysics* heavy = MakeBike(BikeTuning::Heavy());
    // Bikes collide with each other: moving the root places all of the heavy one far away.
    heavy->transform()->setPosition({500.0f, heavy->transform()->position().y, 0.0f});
    Seconds(0.5f);
    // Both bikes read the same fake touch, so this one flag drives them both.
    touch.gas = true;
    Seconds(3.0f);
    EXPECT_GT(sport->Speed(), heavy->Speed() + 3.0f);
    EXPECT_GT(heavy->mainBody()->mass(), sport->mainBody()->mass());
}

TEST_F(BikeDrivingTest, TheBrakeStopsItWithoutThrowingItOver) {
    BikePhysics* b = MakeBike();
    touch.gas = true;
    Seconds(6.0f);
    // Without real speed to lose, the limits below would prove nothing, so the test stops here if
    // the bike is slow.
    ASSERT_GT(b->Speed(), 15.0f);
    touch.gas = false;
    touch.brake = true;
    float worstTilt = 0.0f;
    // The tilt is sampled on every frame of the 8 s, because a bike that pitched up and fell back
    // would look fine at the end.
    for (int i = 0; i < 8 * 60; ++i) {
        Frames(1);
        worstTilt = std::max(worstTilt, std::fabs(b->mainBody()->rotation()));
    }
    EXPECT_LT(b->Speed(), 0.2f);
    EXPECT_LT(worstTilt, 30.0f);
    EXPECT_FLOAT_EQ(b->Accelerating(), 0.0f);
}

TEST_F(BikeDrivingTest, LettingGoCoastsWhileBrakingStopsSooner) {
    BikePhysics* coaster = MakeBike();
    touch.gas = true;
    Seconds(3.0f);
    touch.gas = false;
    // Both later limits are measured against this speed: more than 80% must be left after 2 s of
    // coasting, and less than 50% after 3 s of braking.
    float before = coaster->Speed();
    Seconds(2.0f);
    EXPECT_GT(coaster->Speed(), before * 0.8f);  // rolls on
    touch.brake = true;
    Seconds(3.0f);
    EXPECT_LT(coaster->Speed(), before * 0.5f);
}

TEST_F(BikeDrivingTest, RotatingInTheAirFlipsItAFullTurnOffARamp) {
    for (bool clockwise : {false, true}) {
        SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
        Restart();
        MakeFlatGround();
        MakeRamp(60.0f, 14.0f, 5.0f);
        BikePhysics* b = MakeBike();
        // The buttons belong to the fixture, so the second pass would otherwise begin with the
        // rotation of the first still held.
        touch = {};
        touch.gas = true;
        int framesInAir = 0;
        float turn = 0.0f;
        float lastRotation = b->mainBody()->rotation();
        bool launched = false, landed = false;
        // Ends at the landing, or after 20 s if the bike never takes off or never comes down.
        for (int i = 0; i < 20 * 60 && !landed; ++i) {
            Frames(1);
            float r = b->mainBody()->rotation();
            // The ramp's lip is at 60 + 14 = 74, so small hops before it don't count as the jump.
            if (b->Position().x > 74.0f && b->InAir()) {
                launched = true;
                // Set after the frame has run, so the rotation starts with the next one and is
                // held until the landing.
                touch.ccw = !clockwise;
                touch.cw = clockwise;
                ++framesInAir;
                // Adds up the change per frame instead of comparing two angles, and only in the
                // air, so that the tilt gained on the ramp is left out. Counter-clockwise is
                // positive, which is why the clockwise pass expects less than -360.
                turn += r - lastRotation;
            } else if (launched && !b->InAir()) {
                landed = true;
            }
            // Updated on the ground as well, so the first frame in the air adds only its own
            // change.
            lastRotation = r;
        }
        ASSERT_TRUE(launched);
        EXPECT_GT(framesInAir, 40);
        if (clockwise)
            EXPECT_LT(turn, -360.0f);
        else
            EXPECT_GT(turn, 360.0f);
        // The spin is capped by the bike's spin speed.
        EXPECT_LE(std::fabs(turn) / (framesInAir / 60.0f), BikeTuning::Trail().maxSpinSpeed * 1.1f);
    }
}

TEST_F(BikeDrivingTest, OnTheGroundTheRotateInputOnlyLeansTheBike) {
    BikePhysics* b = MakeBike();
    Seconds(0.5f);
    touch.ccw = true;
    Seconds(1.0f);
    float lean = b->mainBody()->rotation();
    // Counter-clockwise raises the angle: the bike must lean visibly but stay well short of
    // tipping over.
    EXPECT_GT(lean, 0.5f);
    EXPECT_LT(lean, 60.0f);
    EXPECT_FALSE(b->InAir() && lean > 90.0f);
}

TEST_F(BikeDrivingTest, InAirIsTrueOnlyWhileNoWheelTouchesTheGround) {
    BikePhysics* b = MakeBike();
    Seconds(0.5f);
    EXPECT_FALSE(b->InAir());
    float total = 0.0f;
    for (Rigidbody2D* rb : b->AllBodies())
        total += rb->mass();
    // An impulse of 8 times its mass gives each body 8 m/s upwards, so bike and rider rise as one
    // without straining the joints.
    for (Rigidbody2D* rb : b->AllBodies())
        rb->AddForce({0.0f, 8.0f * rb->mass()}, ForceMode2D::Impulse);
    Frames(3);
    EXPECT_TRUE(b->InAir());
    // Going up at 8 m/s and falling back under 9.81 m/s² takes about 1.6 s, so the bike is down
    // again by now.
    Seconds(2.5f);
    EXPECT_FALSE(b->InAir());
    // A trigger under the wheels is not ground.
    auto* zone = GameObject::Create("Zone");
    zone->transform()->setPosition({b->Position().x, 0.3f, 0.0f});
    // The box spans y = -0.2 to 0.8. Three frames after the push the wheels are about 0.4 m up and
    // still inside it, so a ground check that counted triggers would fail here.
    auto* box = zone->AddComponent<BoxCollider2D>();
    box->setSize({6.0f, 1.0f});
    box->setIsTrigger(true);
    for (Rigidbody2D* rb : b->AllBodies())
        rb->AddForce({0.0f, 8.0f * rb->mass()}, ForceMode2D::Impulse);
    Frames(3);
    EXPECT_TRUE(b->InAir());
    (void)total;
}

TEST_F(BikeDrivingTest, NoWheelTunnelsIntoAThinGroundAtTopSpeed) {
    // A 5 cm thick deck and a one-sided chain, each hit steeply downwards at top speed.
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind == 0 ? "thin deck" : "edge chain");
        Restart();
        auto* deck = GameObject::Create("Deck");
        deck->setLayer(LayerMask::kGround);
        if (kind == 0) {
            // The centre lies half the thickness below zero, so the top of the deck is at y = 0,
            // as with the chain.
            deck->transform()->setPosition({150.0f, -0.025f, 0.0f});
            deck->AddComponent<BoxCollider2D>()->setSize({400.0f, 0.05f});
        } else {
            auto* edge = deck->AddComponent<EdgeCollider2D>();
            edge->setUseOneSidedChain(true);
            // The order of the points decides which side is solid. Running from right to left
            // makes it the upper side, where the bike comes from; reversed, it would fall through.
            edge->SetPoints({{400.0f, 0.0f}, {-50.0f, 0.0f}});
        }
        BikeTuning t = BikeTuning::Sport();
        BikePhysics* b = MakeBike(t, {0.0f, 6.0f});
        // All bodies get the same velocity, so the joints don't slow the bike before it hits.
        // Above 3 m/s a body moves more than 5 cm in one step, so the deck could be skipped
        // between two steps.
        for (Rigidbody2D* rb : b->AllBodies())
            rb->setVelocity({t.topSpeed, -t.topSpeed});
        float lowestWheel = 1e9f;
        for (int i = 0; i < 120; ++i) {
            Frames(1);
            // Takes the minimum over all frames, so a wheel that dips in and is pushed out again
            // is noticed as well.
            lowestWheel = std::min(
                {lowestWheel, b->rearWheel()->position().y, b->frontWheel()->position().y});
        }
        // A resting wheel has its centre one radius above the surface; below half a radius it has
        // sunk in deeply.
        EXPECT_GT(lowestWheel, t.wheelRadius * 0.5f);
        EXPECT_GT(b->Position().y, 0.0f);
    }
}

}  // namespace
