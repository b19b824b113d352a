// Deadly zones, traps, crates and bumpers on the race's flat test ground: who sets them off,
// what they do to the run, their lockouts and what a respawn restores.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/collider2d.h"
#include "engine/time.h"
#include "game/race/trap_item.h"
#include "game/race/trigger_dead.h"
#include "hazard_fixture.h"

namespace {

using flipline::LevelController;
using hazard_testing::HazardTest;
using hazard_testing::RaceLevelWith;

// A deadly zone and a trap, each 2 m wide and 2 m high, standing at x = 40 on the ground.
struct DeadlyCase {
    const char* kind;
    const char* object;
};

class DeadlyPieces : public HazardTest, public ::testing::WithParamInterface<DeadlyCase> {
  protected:
    LevelController* RaceWith(const DeadlyCase& c) {
        std::string piece =
            std::string(c.kind) == "TriggerDead"
                ? R"({"name": "Deadly", "layer": "Trigger", "position": [40, 0, 0], "components": [
                     {"type": "BoxCollider2D", "size": [2, 2], "offset": [0, 1], "isTrigger": true},
                     {"type": "TriggerDead"}]})"
                : R"({"name": "Trap", "position": [40, 0, 0], "components": [
                     {"type": "BoxCollider2D", "size": [2, 2], "offset": [0, 1]},
                     {"type": "TrapItem"}]})";
        WriteLevel("deadly", RaceLevelWith(piece));
        LevelController* race = StartRace("deadly");
        EXPECT_TRUE(UntilRacing(race));
        return race;
    }
};

TEST_P(DeadlyPieces, ATouchCrashesOnceAndTheLockOpensThreeSecondsLater) {
    LevelController* race = RaceWith(GetParam());
    engine::Rigidbody2D* rider = Probe("Player", {40.0f, 12.0f});
    Frames(2);
    MoveTo(rider, {41.1f, 1.0f});
    Frames(1);
    float firstTouch = engine::Time::fixedTime();
    ASSERT_EQ(flow.loses, 1);
    EXPECT_EQ(flow.objName, GetParam().object);
    EXPECT_NEAR(race->crashPosition.x, 41.0f, 0.05f) << "where the rider met the piece";
    EXPECT_NEAR(race->crashPosition.y, 1.0f, 0.05f);
    EXPECT_EQ(race->crashPosition.z, 0.0f);

    // Out (while the physics still runs after the crash), revived, and straight back in while
    // the piece is still locked.
    MoveTo(rider, {40.0f, 12.0f});
    Frames(1);
    race->OnRevive();
    ASSERT_TRUE(UntilRacing(race));
    MoveTo(rider, {41.1f, 1.0f});
    Frames(2);
    EXPECT_EQ(flow.loses, 1) << "within 3 s of the first touch";
    EXPECT_FALSE(race->isEndGame);
    MoveTo(rider, {40.0f, 12.0f});
    Frames(1);

    // Back in at 2.9 s: still locked; at 3 s it is open again.
    auto at = [&](float seconds) {
        return [&, seconds] { return engine::Time::fixedTime() - firstTouch >= seconds - 1e-4f; };
    };
    ASSERT_TRUE(RunUntil(at(2.9f)));
    MoveTo(rider, {41.1f, 1.0f});
    Frames(1);
    EXPECT_EQ(flow.loses, 1) << "at 2.9 s";
    MoveTo(rider, {40.0f, 12.0f});
    ASSERT_TRUE(RunUntil(at(3.0f)));
    MoveTo(rider, {41.1f, 1.0f});
    Frames(1);
    EXPECT_EQ(flow.loses, 2) << "the lock opened 3 s after the first touch";
}

TEST_P(DeadlyPieces, OnlyBikeAndRiderSetItOff) {
    LevelController* race = RaceWith(GetParam());
    engine::Rigidbody2D* stone = Probe("Untagged", {41.1f, 1.0f});
    Frames(3);
    EXPECT_EQ(flow.loses, 0);
    EXPECT_FALSE(race->isEndGame);
    MoveTo(stone, {40.0f, 12.0f});
    Probe("bike", {38.9f, 1.0f});
    Frames(2);
    EXPECT_EQ(flow.loses, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DeadlyPieces,
                         ::testing::Values(DeadlyCase{"TriggerDead", "Deadly"},
                                           DeadlyCase{"TrapItem", "Trap"}),
                         [](const auto& info) { return std::string(info.param.kind); });

class HazardRide : public HazardTest {};

TEST_F(HazardRide, RidingIntoTheSpikesEndsTheRunThere) {
    WriteLevel("spiked", RaceLevelWith(R"({"name": "Spikes", "piece": "spikes",
                                           "position": [14, 0, 0]})"));
    LevelController* race = StartRace("spiked");
    ASSERT_TRUE(UntilRacing(race));
    touch.gas = true;
    ASSERT_TRUE(RunUntil([race] { return race->isEndGame; }, 600));
    EXPECT_EQ(race->outcome, LevelController::Outcome::Crashed);
    EXPECT_EQ(flow.objName, "Spikes");
    EXPECT_NEAR(race->crashPosition.x, 14.0f, 1.3f);
}

}  // namespace
