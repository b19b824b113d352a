// The race bike is the one the player fitted: it wears its paint, rims and tyres, and its
// upgrades tune it (the arithmetic, a fully upgraded bike riding the same recorded inputs
// faster, recorded runs keeping the upgrade levels they were ridden with).
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "bike/bike_physics.h"
#include "engine/game_object.h"
#include "game/garage/bike_customize_item.h"
#include "game/race/level_controller.h"
#include "game/race/queued_rides.h"
#include "game/race/race_replay.h"
#include "game/race/race_selection.h"
#include "game/race/race_session.h"
#include "game/race/race_templates.h"
#include "support/runtime_fixture.h"

#ifndef FLIPLINE_ASSETS_DIR
#define FLIPLINE_ASSETS_DIR "assets"
#endif

namespace {

using flipline::BikeData;
using flipline::RaceResult;
using flipline::Replay;

const std::string kLevelOne = std::string(FLIPLINE_ASSETS_DIR) + "/levels/level_01.replay";

struct TuningCase {
    const char* name;
    std::array<int, 3> levels;
    // The factors on top speed, motor torque and brake torque.
    float speed, motor, brake;
};

class UpgradedTuningTest : public testing_support::RuntimeTest,
                           public testing::WithParamInterface<TuningCase> {};

TEST_P(UpgradedTuningTest, EachLevelAddsItsShareOfOneQuantity) {
    const TuningCase& c = GetParam();
    BikeData bike = flipline::SelectionFromCatalogues(flipline::ShippedCatalogues(), 1).bike;
    bike::BikeTuning base = flipline::TuningFromData(bike.tuning, bike.raceTemplate);
    flipline::ApplyUpgrades(c.levels, bike);
    bike::BikeTuning t = flipline::UpgradedTuning(bike);
    EXPECT_FLOAT_EQ(t.topSpeed, base.topSpeed * c.speed);
    EXPECT_FLOAT_EQ(t.motorTorque, base.motorTorque * c.motor);
    EXPECT_FLOAT_EQ(t.brakeTorque, base.brakeTorque * c.brake);
    EXPECT_EQ(t.airTorque, base.airTorque) << "nothing else changes";
    EXPECT_EQ(t.chassisMass, base.chassisMass);
}

// The shipped lines end at level 3; a saved level past that (or below 0) counts as 3 (or 0).
INSTANTIATE_TEST_SUITE_P(Cases, UpgradedTuningTest,
                         testing::Values(TuningCase{"none", {0, 0, 0}, 1.0f, 1.0f, 1.0f},
                                         TuningCase{"full", {3, 3, 3}, 1.075f, 1.075f, 1.075f},
                                         TuningCase{"mixed", {2, 0, 1}, 1.05f, 1.0f, 1.025f},
                                         TuningCase{
                                             "pastTheEnds", {7, -2, 3}, 1.075f, 1.0f, 1.075f}),
                         [](const auto& info) { return std::string(info.param.name); });

class UpgradeRaceTest : public testing_support::RuntimeTest {
  protected:
    // Level 1 ridden by its recorded inputs on bike 1 with these upgrades.
    struct Run {
        RaceResult result;
        Replay recording;
    };
    Run Ride(const Replay& inputs, std::array<int, 3> upgrades) {
        Restart();
        flipline::RaceSessionOptions o;
        o.selection = flipline::SelectionFromCatalogues(flipline::ShippedCatalogues(), 1);
        flipline::ApplyUpgrades(upgrades, o.selection.bike);
        std::unique_ptr<flipline::ReplayInput> input;
        o.makeInput = [&](const flipline::LevelController& race) {
            input = std::make_unique<flipline::ReplayInput>(inputs.steps, race);
            return input.get();
        };
        flipline::RaceSession session(o);
        session.Begin();
        Run run;
        run.result = session.Run(60 * 60);
        run.recording = session.Recording();
        return run;
    }
};

TEST_F(UpgradeRaceTest, AFullyUpgradedBikeRidesTheSameInputsFaster) {
    Replay inputs = flipline::LoadReplayFile(kLevelOne);
    Run plain = Ride(inputs, {});
    Run fast = Ride(inputs, {3, 3, 3});
    ASSERT_EQ(plain.result.outcome, "finished");
    ASSERT_EQ(fast.result.outcome, "finished");
    EXPECT_EQ(plain.result.time, inputs.result.time) << "no upgrades: the run as recorded";
    EXPECT_LT(fast.result.time, plain.result.time - 0.5f)
        << fast.result.time << " s against " << plain.result.time << " s";
    EXPECT_EQ(plain.recording.upgrades, (std::array<int, 3>{}));
    EXPECT_EQ(fast.recording.upgrades, (std::array<int, 3>{3, 3, 3}));

    // The upgraded recording, read back and ridden with its own upgrades, rides exactly so.
    Replay back = flipline::ReadReplay(flipline::WriteReplay(fast.recording));
    Run again = Ride(back, back.upgrades);
    EXPECT_EQ(again.result.time, fast.result.time);
    EXPECT_EQ(again.result.position.x, fast.result.position.x);
}

TEST_F(UpgradeRaceTest, TheRaceBikeWearsItsFittedParts) {
    struct Case {
        int colour, rim, wheel;
        const char *paint, *rimLook, *tyre;
    } cases[] = {{5, 3, 6, "#2EC4B6", "star_5", "gold_wall"},
                 {8, 4, 3, "#222831", "disc", "knobby_red"},
                 // Indices naming nothing leave the bike as it is built.
                 {99, 0, -1, "#D7263D", "Rim", ""}};
    for (const Case& c : cases) {
        Restart();
        flipline::RaceSessionOptions o;
        o.selection = flipline::SelectionFromCatalogues(flipline::ShippedCatalogues(), 2);
        o.selection.bike.currentColorIndex = c.colour;
        o.selection.bike.currentRimIndex = c.rim;
        o.selection.bike.currentWheelIndex = c.wheel;
        flipline::RaceSession session(o);
        session.Begin();
        Frames(5);
        flipline::LevelController* race = session.controller();
        ASSERT_TRUE(race && race->CarObject);
        auto* dress = race->CarObject->GetComponent<flipline::BikeCustomizeItem>();
        ASSERT_NE(dress, nullptr);
        EXPECT_EQ(dress->wornPaint(), c.paint) << c.colour;
        EXPECT_EQ(dress->wornRim(), c.rimLook) << c.rim;
        EXPECT_EQ(dress->wornTyre(), c.tyre) << c.wheel;
    }
}

// The driver's `ride` hands a run to the next race through the queue: the bike gets the
// run's upgrades, whatever the player's bike has.
TEST_F(UpgradeRaceTest, AQueuedRunRidesTheBikeWithItsOwnUpgrades) {
    struct Case {
        std::array<int, 3> player, recorded;
        float factor;
    } cases[] = {{{0, 0, 0}, {3, 3, 3}, 1.075f}, {{3, 3, 3}, {0, 0, 0}, 1.0f}};
    for (const Case& c : cases) {
        Restart();
        Replay run = flipline::LoadReplayFile(kLevelOne);
        run.upgrades = c.recorded;
        flipline::QueuedRides::Get().Push(run);
        flipline::RaceSessionOptions o;
        o.selection = flipline::SelectionFromCatalogues(flipline::ShippedCatalogues(), 1);
        flipline::ApplyUpgrades(c.player, o.selection.bike);
        float base = flipline::TuningFromData(o.selection.bike.tuning, "").topSpeed;
        flipline::RaceSession session(o);
        session.Begin();
        Frames(5);
        flipline::LevelController* race = session.controller();
        ASSERT_TRUE(race && race->bikeController);
        EXPECT_FLOAT_EQ(race->bikeController->tuning().topSpeed, base * c.factor);
        EXPECT_EQ(session.Recording().upgrades, c.recorded);
    }
}

}  // namespace
