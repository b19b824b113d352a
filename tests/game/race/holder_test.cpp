// Holders catch the bike and let it go on their clip's cue; spinning decorations turn.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "bike/bike_physics.h"
#include "engine/math/quaternion.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/transform.h"
#include "game/race/keep_bike_anim.h"
#include "game/race/rotate.h"
#include "hazard_fixture.h"

namespace {

using flipline::KeepBikeAnim;

class Holder : public hazard_testing::HazardTest {
  protected:
    // A solid holder block at x = 4 that does not move (the test lets go by hand).
    KeepBikeAnim* MakeHolder(const std::string& fields = "") {
        // The ground has to be there before the bike, which rides along it to the claw.
        FlatGround();
        // Gives the bike a parent of its own, so that the tests can tell whether a release puts it
        // back there.
        parent = engine::GameObject::Create("Track");
        // The box is 0.6 wide, so the face that meets the bike is at 4 - 0.3 = 3.7. The extra
        // fields follow the type inside the component, so they have to begin with a comma.
        Build(R"({"name": "Claw", "layer": "Ground", "position": [4, 0, 0], "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic"},
            {"type": "BoxCollider2D", "size": [0.6, 2], "offset": [0, 1]},
            {"type": "KeepBikeAnim")" +
              fields + "}]}");
        return Get<KeepBikeAnim>("Claw");
    }
    // Rides the bike from x = 0 into the holder until it is caught.
    bike::BikePhysics* RideIn(KeepBikeAnim* holder) {
        bike::BikePhysics* bike = MakeBike(0.0f);
        bike->transform()->SetParent(parent->transform(), true);
        touch.gas = true;
        EXPECT_TRUE(RunUntil([&] { return holder->isActive(); }, 300)) << "caught";
        return bike;
    }

    // Set by MakeHolder and null until then.
    engine::GameObject* parent = nullptr;
};

TEST_F(Holder, CatchesTheBikeAndHoldsItStill) {
    KeepBikeAnim* holder = MakeHolder();
    bike::BikePhysics* bike = RideIn(holder);
    EXPECT_EQ(holder->bikePlayer.get(), bike);
    EXPECT_EQ(bike->transform()->parent(), At("Claw")->transform()) << "a child of the holder";
    EXPECT_EQ(holder->lastParent.get(), parent->transform());
    EXPECT_TRUE(bike->holdingBike());
    engine::Vector2 caughtAt = bike->mainBody()->position();
    // The gas is still held from RideIn, so the hold has to resist the engine and not just a
    // coasting bike.
    Seconds(1.0f);  // on full gas
    EXPECT_NEAR(bike->mainBody()->position().x, caughtAt.x, 1e-3f);
    EXPECT_NEAR(bike->mainBody()->position().y, caughtAt.y, 1e-3f);
}

struct ReleaseCase {
    const char* what;
    std::string fields;
    // The change in the main body's speed times its mass. A negative value pushes the bike back
    // the way it came.
    float expectedKick;  // N s forward on release
};

// Lets the test framework print the case by its name instead of dumping its bytes.
void PrintTo(const ReleaseCase& c, std::ostream* os) {
    *os << c.what;
}

class HolderRelease : public Holder, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(HolderRelease, LetsGoOnCueAndCatchesAgainTwoSecondsLater) {
    KeepBikeAnim* holder = MakeHolder(GetParam().fields);
    bike::BikePhysics* bike = RideIn(holder);
    // With the gas off and half a second to settle, the speed change measured below comes from the
    // release and not from the engine.
    touch.gas = false;
    Seconds(0.5f);
    engine::Vector2 before = bike->mainBody()->velocity();
    holder->OnReleaseBike();
    EXPECT_FALSE(bike->holdingBike());
    EXPECT_EQ(bike->transform()->parent(), parent->transform()) << "back under its old parent";
    // No step runs between the two readings, so gravity and contacts have no share in the kick.
    float kick = (bike->mainBody()->velocity().x - before.x) * bike->mainBody()->mass();
    EXPECT_NEAR(kick, GetParam().expectedKick, 1.0f);

    // Released again before the re-arm: nothing happens twice.
    holder->OnReleaseBike();
    Seconds(1.9f);
    // The holder counts as active while it holds and also while it rests after the release. The
    // two checks bracket the end of the rest between 1.9 and 2.1 s.
    EXPECT_TRUE(holder->isActive()) << "still resting";
    Seconds(0.2f);
    EXPECT_FALSE(holder->isActive()) << "re-armed 2 s after letting go";
}

// The second case gives the same force but leaves out addForce, which shows that the force alone
// does not push.
INSTANTIATE_TEST_SUITE_P(Pushes, HolderRelease,
                         ::testing::Values(ReleaseCase{"push",
                                                       R"(, "addForce": true,
                                                          "forceToAdd": [-90, 0])",
                                                       -90.0f},
                                           ReleaseCase{"noPush", R"(, "forceToAdd": [-90, 0])",
                                                       0.0f}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Holder, ACueWithNothingHeldAndTheRiderAloneDoNothing) {
    KeepBikeAnim* holder = MakeHolder();
    holder->OnReleaseBike();
    EXPECT_FALSE(holder->isActive()) << "a clip passing its cue does not start the rest";
    engine::Rigidbody2D* rider = Probe("Player", {2.0f, 1.0f});
    rider->setGravityScale(1.0f);
    // From x = 2 the face at 3.7 is 1.7 m away, about 0.2 s at this speed. Without the holder in
    // its way the probe would be near x = 10 after the second.
    rider->setVelocity({8.0f, 0.0f});
    Seconds(1.0f);
    EXPECT_LT(rider->position().x, 3.8f) << "it ran into the holder";
    EXPECT_FALSE(holder->isActive());
    EXPECT_EQ(holder->bikePlayer.get(), nullptr);
}

TEST_F(Holder, ABikeGoneWhileHeldStillLetsTheHolderReArm) {
    KeepBikeAnim* holder = MakeHolder();
    bike::BikePhysics* bike = RideIn(holder);
    engine::Object::Destroy(bike->gameObject());
    // The destroyed bike gets a frame to go, so the cue finds the holder active with no bike left
    // to put back.
    Frames(1);
    holder->OnReleaseBike();
    Seconds(2.1f);
    EXPECT_FALSE(holder->isActive()) << "the next bike can be caught";
}

class Spinner : public hazard_testing::HazardTest {};

TEST_F(Spinner, TurnsAboutTheVerticalAxisAHundredDegreesASecond) {
    Build(R"({"name": "Sign", "rotation": [0, 0, 20], "components": [{"type": "Rotate"}]})");
    Frames(1);
    engine::Transform* t = At("Sign")->transform();
    // At 100 degrees a second, 0.5 s gives the 50 degrees expected about the vertical, with the
    // tilt of 20 kept. The tolerance of 2 covers one extra frame, which turns 100 / 60 = 1.67
    // degrees.
    Seconds(0.5f);
    EXPECT_LT(engine::Quaternion::Angle(t->rotation(), engine::Quaternion::Euler({0, 50, 20})),
              2.0f);
    // 0.5 + 3.1 = 3.6 s makes 360 degrees, so the sign is back at its first pose.
    Seconds(3.1f);  // past a whole turn
    EXPECT_LT(engine::Quaternion::Angle(t->rotation(), engine::Quaternion::Euler({0, 0, 20})),
              2.0f);
}

}  // namespace
