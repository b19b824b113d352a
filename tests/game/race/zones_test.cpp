// Zones that act on the bike or the camera while it passes: speed and motor zones, the bumper,
// and the camera lift and zoom zones.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/rigidbody2d.h"
#include "game/race/bc_camera.h"
#include "game/race/trigger_force.h"
#include "game/race/trigger_motor.h"
#include "game/race/trigger_speed.h"
#include "hazard_fixture.h"

namespace {

using hazard_testing::HazardTest;

class ZoneRide : public HazardTest {
  protected:
    // Rides on full gas until the chassis passes x, noting what `watch` sees on the way.
    void RideTo(bike::BikePhysics* bike, float x, const std::function<void()>& watch) {
        touch.gas = true;
        // A failed ASSERT leaves just this helper, so the calling test still runs its own checks
        // after a ride that never got there.
        ASSERT_TRUE(RunUntil(
            [&] {
                // Runs before the position test, so watch also sees the state on the call that
                // ends the ride.
                watch();
                return bike->Position().x > x;
            },
            900));
    }
};

TEST_F(ZoneRide, ASpeedZoneDoublesSpeedAndMotorOnlyWhileInside) {
    FlatGround();
    Build(R"({"name": "Boost", "piece": "speed_zone", "position": [20, 0, 0]})");
    bike::BikePhysics* bike = MakeBike(0.0f);
    bool boosted = false, boostedOutside = false;
    RideTo(bike, 30.0f, [&] {
        float x = bike->Position().x;
        bool doubled = bike->speedMultiplier == 2.0f && bike->motorMultiplier == 2.0f;
        // One doubled reading between x = 16 and 24 is enough, while a single changed speed before
        // x = 12 fails the test. Readings from 12 to 16 are ignored, so the exact place where the
        // zone begins is not pinned down.
        if (x > 16.0f && x < 24.0f) boosted = boosted || doubled;
        if (x < 12.0f) boostedOutside = boostedOutside || bike->speedMultiplier != 1.0f;
    });
    EXPECT_TRUE(boosted);
    EXPECT_FALSE(boostedOutside);
    EXPECT_EQ(bike->speedMultiplier, 1.0f) << "restored on leaving";
    EXPECT_EQ(bike->motorMultiplier, 1.0f);
}

TEST_F(ZoneRide, AMotorZoneKeepsItsMultiplierAfterTheBikeLeaves) {
    FlatGround();
    Build(R"({"name": "Gate", "piece": "motor_zone", "position": [10, 0, 0],
              "set": {"TriggerMotor": {"motor": 1.7}}})");
    bike::BikePhysics* bike = MakeBike(0.0f);
    // The ride ends 8 m past the gate's position, so the 1.7 read afterwards is what the bike
    // kept, not what it has while crossing. The speed multiplier must stay at 1, as this zone
    // changes the motor alone.
    RideTo(bike, 18.0f, [] {});
    EXPECT_FLOAT_EQ(bike->motorMultiplier, 1.7f);
    EXPECT_EQ(bike->speedMultiplier, 1.0f);
    EXPECT_EQ(MakeBike(30.0f)->motorMultiplier, 1.0f) << "a new bike starts with its own";
}

class BumperTest : public HazardTest {
  protected:
    // A bumper trigger at x = 0 with Force (0, 650); the bike already stands in it.
    flipline::TriggerForce* Bumper() {
        FlatGround();
        MakeSounds();
        // The box covers x -1.5 to 1.5 and y 0 to 3, so a bike or probe placed near x = 0 overlaps
        // it from the start, without a ride.
        Build(R"({"name": "Bumper", "layer": "Trigger", "components": [
            {"type": "BoxCollider2D", "size": [3, 3], "offset": [0, 1.5], "isTrigger": true},
            {"type": "TriggerForce", "force": [0, 650]}]})");
        return Get<flipline::TriggerForce>("Bumper");
    }
};

TEST_F(BumperTest, TheBikeGetsOneImpulseAndTheBumperRestsASecond) {
    flipline::TriggerForce* bumper = Bumper();
    bike::BikePhysics* bike = MakeBike(0.0f);
    float mass = bike->mainBody()->mass();
    // The flag is polled so that the velocity is read as soon as the bumper fires. An impulse
    // changes velocity by force / mass: a mass of 100 would give 6.5 upwards.
    ASSERT_TRUE(RunUntil([&] { return bumper->isTrigger(); }, 5));
    // The impulse came after the step that found the bike: nothing else has acted on it yet.
    EXPECT_NEAR(bike->mainBody()->velocity().y, 650.0f / mass, 0.6f);
    EXPECT_EQ(bumper->bikeController.get(), bike);
    EXPECT_EQ(Playing("hitBike"), 1);
    // 0.9 s is still within the one-second rest; the further 0.15 s makes 1.05 s, just past it.
    Seconds(0.9f);
    EXPECT_TRUE(bumper->isTrigger());
    Seconds(0.15f);
    EXPECT_FALSE(bumper->isTrigger()) << "re-armed 1 s after firing";
    EXPECT_EQ(Playing("hitBike"), 1) << "the chassis and wheels touching it fired it once";
}

TEST_F(BumperTest, TheRiderAndStrayBodiesDoNotFireIt) {
    flipline::TriggerForce* bumper = Bumper();
    // Both probes stand inside the box, so the bumper has the chance to fire and has to turn them
    // down: one for its tag, the other although its tag fits.
    Probe("Player", {0.0f, 1.0f});
    Probe("bike", {0.5f, 1.0f});  // tagged, but no bike around it
    Frames(3);
    EXPECT_FALSE(bumper->isTrigger());
    EXPECT_EQ(Playing("hitBike"), 0);
}

TEST_F(BumperTest, DisablingItDropsThePendingReArm) {
    flipline::TriggerForce* bumper = Bumper();
    MakeBike(0.0f);
    ASSERT_TRUE(RunUntil([&] { return bumper->isTrigger(); }, 5));
    bumper->setEnabled(false);
    // 1.5 s outlasts the one-second rest, so a re-arm that was still pending would have cleared
    // the flag by now. The flag is read right after enabling again, which shows that enabling does
    // not re-arm the bumper either.
    Seconds(1.5f);
    bumper->setEnabled(true);
    EXPECT_TRUE(bumper->isTrigger());
}

// Camera zones: a probe enters at 4 m from the centre and moves in.
struct CameraCase {
    const char* type;
    // Extra JSON placed directly after the type's closing quote, so it must start with a comma
    // unless it is empty, in which case the component keeps its defaults.
    std::string fields;
    // Picks the camera value that the zone drives, so one test body serves both the lift and the
    // zoom. It returns a pointer to the camera's own value, which the test reads afresh at each
    // step.
    float* (*value)(flipline::BC_Camera&);
    // Expected values at 4, 2, 0 and 6 m from the zone's centre.
    float atEntry, atTwo, atCentre, beyondEntry;
};

float* Lift(flipline::BC_Camera& c) {
    return &c.OffsetByItem();
}
float* Zoom(flipline::BC_Camera& c) {
    return &c.ZoomByItem();
}

class CameraZones : public HazardTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraZones, RiseFromZeroAtTheEntryDistanceToTheTargetAtTheCentre) {
    const CameraCase& c = GetParam();
    auto* cam = engine::GameObject::Create("Camera")->AddComponent<flipline::BC_Camera>();
    Build(R"({"name": "Zone", "layer": "Trigger", "position": [10, 1, 0], "components": [
        {"type": "BoxCollider2D", "size": [16, 4], "isTrigger": true},
        {"type": "TriggerForwarder", "layers": ["Bike"], "tags": ["bike"]},
        {"type": ")" +
          std::string(c.type) + R"(")" + c.fields + "}]}");
    engine::Rigidbody2D* bike = Probe("bike", {-20.0f, 1.0f});
    Frames(1);
    // The zone's centre is at x = 10, so x = 6 is 4 m out. The box is 16 m wide and reaches from x
    // = 2 to 18, which makes this jump from -20 the entry.
    MoveTo(bike, {6.0f, 1.0f});
    Frames(2);
    EXPECT_NEAR(*c.value(*cam), c.atEntry, 1e-4f) << "at the entry distance";
    MoveTo(bike, {8.0f, 1.0f});
    Frames(1);
    EXPECT_NEAR(*c.value(*cam), c.atTwo, 1e-4f) << "2 m from the centre";
    MoveTo(bike, {10.0f, 1.0f});
    Frames(1);
    EXPECT_NEAR(*c.value(*cam), c.atCentre, 1e-4f) << "at the centre";
    // Further out than the entry point but still in the box. With the measured 4 m the value must
    // stop at 0: unclamped, a target of 10 would give 10 * (1 - 6/4) = -5.
    MoveTo(bike, {4.0f, 1.0f});
    Frames(1);
    EXPECT_NEAR(*c.value(*cam), c.beyondEntry, 1e-4f) << "6 m out, still inside the zone";
    MoveTo(bike, {-20.0f, 1.0f});
    Frames(1);
    EXPECT_EQ(*c.value(*cam), 0.0f) << "back to 0 on leaving";
}

// The values follow target * (1 - distance / entry distance). With target 10 and the measured 4 m,
// 2 m out gives 5. With target 4 and the fixed 8 m, the four positions give 2, 3, 4 and 1. The
// index in the test name keeps the two TriggerZoom cases apart.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CameraZones,
    ::testing::Values(
        CameraCase{"TriggerOffset", R"(, "targetOffset": -1)", Lift, 0.0f, -0.5f, -1.0f, 0.0f},
        CameraCase{"TriggerZoom", "", Zoom, 0.0f, 5.0f, 10.0f, 0.0f},
        // A fixed distance of 8 m instead of the measured 4 m.
        CameraCase{"TriggerZoom", R"(, "targetZoom": 4, "autoDistance": true, "maxDistance": 8)",
                   Zoom, 2.0f, 3.0f, 4.0f, 1.0f}),
    [](const auto& info) { return std::string(info.param.type) + std::to_string(info.index); });

}  // namespace
