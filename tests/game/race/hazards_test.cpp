// Deadly zones, traps, crates and bumpers on the race's flat test ground: who sets them off,
// what they do to the run, their lockouts and what a respawn restores.
#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/time.h"
#include "game/race/level.h"
#include "game/race/tnt_controller.h"
#include "game/race/trap_item.h"
#include "game/race/trigger_dead.h"
#include "hazard_fixture.h"

namespace {

using flipline::LevelController;
using hazard_testing::HazardTest;
using hazard_testing::RaceLevelWith;

// A deadly zone and a trap, each 2 m wide and 2 m high, standing at x = 40 on the ground.
struct DeadlyCase {
    // Picks the piece in RaceWith and names the test case. The exact text "TriggerDead" builds the
    // zone, and any other text builds the trap.
    const char* kind;
    // The name the built object carries, which the crash has to report in flow.objName.
    const char* object;
};

class DeadlyPieces : public HazardTest, public ::testing::WithParamInterface<DeadlyCase> {
  protected:
    // Writes and starts a race around the piece. A race that does not get going is recorded as a
    // failure, but the pointer is still returned and the test goes on.
    LevelController* RaceWith(const DeadlyCase& c) {
        // The zone is a trigger box on the Trigger layer and the trap is a solid box, so the same
        // tests cover both kinds of contact. With the offset of 1, either box spans x 39 to 41 and
        // y 0 to 2.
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
    // The probe waits at y = 12, ten metres above the top of the piece, so nothing touches until
    // the test moves it.
    engine::Rigidbody2D* rider = Probe("Player", {40.0f, 12.0f});
    Frames(2);
    // The right face is at 40 + 1 = 41, so the probe's centre stops 0.1 m outside and just its
    // edge overlaps. The crash position is therefore expected on the face at 41.0, not at the
    // probe's centre or at the piece's origin.
    MoveTo(rider, {41.1f, 1.0f});
    Frames(1);
    // The lock is timed from this touch, so it is read before the revive uses up any time.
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
    // The race has to be running again in under 3 s. Otherwise the next touch would come after the
    // lock had opened and count as a second crash.
    ASSERT_TRUE(UntilRacing(race));
    MoveTo(rider, {41.1f, 1.0f});
    Frames(2);
    EXPECT_EQ(flow.loses, 1) << "within 3 s of the first touch";
    EXPECT_FALSE(race->isEndGame);
    MoveTo(rider, {40.0f, 12.0f});
    Frames(1);

    // Back in at 2.9 s: still locked; at 3 s it is open again.
    auto at = [&](float seconds) {
        // The slack of 1e-4 keeps float rounding in the subtraction from pushing the condition one
        // step late. The limit is captured by copy because the returned lambda outlives the
        // parameter.
        return [&, seconds] { return engine::Time::fixedTime() - firstTouch >= seconds - 1e-4f; };
    };
    ASSERT_TRUE(RunUntil(at(2.9f)));
    // This refused touch must not start the lock afresh. If it did, the piece would stay shut
    // until 2.9 + 3 = 5.9 s and the touch at 3 s below would not count.
    MoveTo(rider, {41.1f, 1.0f});
    Frames(1);
    EXPECT_EQ(flow.loses, 1) << "at 2.9 s";
    MoveTo(rider, {40.0f, 12.0f});
    ASSERT_TRUE(RunUntil(at(3.0f)));
    MoveTo(rider, {41.1f, 1.0f});
    Frames(1);
    EXPECT_EQ(flow.loses, 2) << "the lock opened 3 s after the first touch";
}

// The stone lies against the piece for three frames without effect. The bike probe then has to
// crash at once, which also shows that the stone did not use up the first touch and start the 3 s
// lock.
TEST_P(DeadlyPieces, OnlyBikeAndRiderSetItOff) {
    LevelController* race = RaceWith(GetParam());
    engine::Rigidbody2D* stone = Probe("Untagged", {41.1f, 1.0f});
    Frames(3);
    EXPECT_EQ(flow.loses, 0);
    EXPECT_FALSE(race->isEndGame);
    MoveTo(stone, {40.0f, 12.0f});
    // The left face is at 40 - 1 = 39, so this probe touches from the other side, again with its
    // centre 0.1 m outside.
    Probe("bike", {38.9f, 1.0f});
    Frames(2);
    EXPECT_EQ(flow.loses, 1);
}

// The kind becomes part of the test name, so it has to be unique and made of letters, digits or
// underscores.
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
    // The wide tolerance accepts a crash from x = 12.7 to 15.3, since the bike arrives at speed
    // and may meet the spikes ahead of their centre.
    EXPECT_NEAR(race->crashPosition.x, 14.0f, 1.3f);
}

class CrateTest : public HazardTest {
  protected:
    // The extra fields are pasted in just before the closing brace of the object, so a caller's
    // text has to begin with a comma.
    flipline::TNTController* Crate(const std::string& extraFields = "") {
        FlatGround();
        MakeSounds();
        Build(R"({"name": "Crate", "piece": "tnt_crate", "position": [0, 0, 0])" + extraFields +
              "}");
        Frames(1);
        return Get<flipline::TNTController>("Crate");
    }
    // Keeps the order of the crate's items, so index i here matches index i in a list of rest
    // positions taken earlier.
    std::vector<engine::Rigidbody2D*> Pieces(flipline::TNTController* crate) {
        std::vector<engine::Rigidbody2D*> out;
        for (auto& p : crate->items)
            out.push_back(p.get());
        return out;
    }
};

TEST_F(CrateTest, TheRiderAloneBlowsItUpAndAResetMakesItWhole) {
    flipline::TNTController* crate = Crate();
    ASSERT_EQ(crate->items.size(), 8u);
    std::vector<engine::Vector3> rest;
    for (engine::Rigidbody2D* p : Pieces(crate)) {
        EXPECT_TRUE(p->isKinematic());
        // Rest positions are local to the parent, the same frame in which the flight and the reset
        // are measured below.
        rest.push_back(p->transform()->localPosition());
    }
    engine::Rigidbody2D* rider = Probe("Player", {-3.0f, 1.4f});
    Frames(1);
    // The probe starts clear of the crate and is then moved against it, so the touch begins while
    // the test is watching.
    MoveTo(rider, {-1.0f, 1.4f});
    Frames(1);
    ASSERT_TRUE(crate->isExploded) << "no bike anywhere: the rider set it off";
    EXPECT_FALSE(At("Crate/Intact")->activeSelf());
    EXPECT_TRUE(Get<engine::ParticleSystem>("Crate/Blast")->isPlaying());
    EXPECT_EQ(Playing("explosion"), 1);
    for (engine::Rigidbody2D* p : Pieces(crate))
        EXPECT_EQ(p->bodyType(), engine::RigidbodyType2D::Dynamic);
    // Half a second at 60 frames a second: the pieces are still flying here, and the next 30
    // frames take them past the one second after which they are hidden.
    Frames(30);
    float flown = 0.0f;
    // Takes the greatest distance over the pieces, so one board flying more than a metre is
    // enough.
    for (size_t i = 0; i < rest.size(); ++i)
        flown =
            std::max(flown, (Pieces(crate)[i]->transform()->localPosition() - rest[i]).magnitude());
    EXPECT_GT(flown, 1.0f) << "the boards fly";

    Frames(30);
    for (engine::Rigidbody2D* p : Pieces(crate)) {
        EXPECT_FALSE(p->gameObject()->activeSelf()) << "gone a second after the blast";
        EXPECT_TRUE(p->isKinematic());
    }

    crate->OnResetAnim();
    // A few frames of physics show that the pieces really rest: leftover speed would carry them
    // past the 1e-4 tolerance. The rider has not been moved away yet, so these frames also check
    // that the reset crate does not go off again at once.
    Frames(3);
    EXPECT_FALSE(crate->isExploded);
    EXPECT_TRUE(At("Crate/Intact")->activeSelf());
    for (size_t i = 0; i < rest.size(); ++i) {
        engine::Rigidbody2D* p = Pieces(crate)[i];
        EXPECT_TRUE(p->gameObject()->activeSelf());
        EXPECT_TRUE(p->isKinematic());
        EXPECT_LT((p->transform()->localPosition() - rest[i]).magnitude(), 1e-4f)
            << "piece " << i << " stays put, whole";
    }
    // Set off again by the next touch.
    MoveTo(rider, {-3.0f, 1.4f});
    Frames(1);
    MoveTo(rider, {-1.0f, 1.4f});
    Frames(1);
    EXPECT_TRUE(crate->isExploded);
}

TEST_F(CrateTest, AResetWithinTheSecondKeepsThePiecesBack) {
    flipline::TNTController* crate = Crate();
    // Set off by a direct call, with no probe, so that just the timing of the reset is under test.
    crate->Explosion();
    Frames(20);
    crate->OnResetAnim();
    // 20 + 60 = 80 frames after the blast is well past the one-second mark at which the pieces
    // would be hidden. A timer that survived the reset would have fired by now.
    Frames(60);
    for (engine::Rigidbody2D* p : Pieces(crate))
        EXPECT_TRUE(p->gameObject()->activeSelf()) << "the old debris timer does not hide them";
}

TEST_F(CrateTest, WithAHeldBoulderItIsSilentAndLetsTheBoulderGo) {
    flipline::TNTController* crate = Crate(R"(, "set": {"TNTController": {"round2D": "Boulder"}},
        "children": [{"name": "Boulder", "position": [0, 3, 0], "components": [
          {"type": "Rigidbody2D", "mass": 20}, {"type": "CircleCollider2D", "radius": 0.5}]}])");
    engine::Rigidbody2D* boulder = Get<engine::Rigidbody2D>("Crate/Boulder");
    // Ten frames of physics would let a free boulder drop, so the unchanged height shows that the
    // crate holds it.
    Frames(10);
    EXPECT_EQ(boulder->bodyType(), engine::RigidbodyType2D::Static);
    EXPECT_FLOAT_EQ(boulder->position().y, 3.0f) << "held up by the crate";
    engine::Rigidbody2D* bike = Probe("bike", {-3.0f, 1.4f});
    Frames(1);
    MoveTo(bike, {-1.0f, 1.4f});
    Frames(1);
    ASSERT_TRUE(crate->isExploded);
    EXPECT_EQ(Playing("explosion"), 0);
    EXPECT_EQ(boulder->bodyType(), engine::RigidbodyType2D::Dynamic);
    Frames(20);
    // The boulder starts at y = 3, so it has to fall more than half a metre in these 20 frames.
    EXPECT_LT(boulder->position().y, 2.5f) << "it falls once let go";
    crate->OnResetAnim();
    // Checked without a frame in between: the reset itself takes hold of the boulder again.
    EXPECT_EQ(boulder->bodyType(), engine::RigidbodyType2D::Static);
}

// Pieces are pushed along the direction from the crate, taken in three dimensions.
struct PushCase {
    // The piece's position relative to the crate. The crate stands at (5, 1, 0), so a direction
    // measured from the world origin would give other results.
    engine::Vector3 offset;
    // The force times the unit direction, divided by the mass. For (1, 1, 1) the length is 1.7321,
    // so x and y each get 10 / 1.7321 = 5.7735 and the depth part is lost in 2D.
    engine::Vector2 velocity;  // forceAdd 10 on 1 kg
};

class CratePush : public HazardTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(CratePush, AwayFromTheCrateAtForceAdd) {
    engine::Vector3 o = GetParam().offset;
    Build(R"({"name": "Crate", "position": [5, 1, 0], "components": [
        {"type": "BoxCollider2D", "isTrigger": true},
        {"type": "TNTController", "items": ["Piece"], "addForce": true, "forceAdd": 10}],
      "children": [{"name": "Piece", "position": [)" +
          std::to_string(o.x) + ", " + std::to_string(o.y) + ", " + std::to_string(o.z) +
          R"(], "components": [{"type": "Rigidbody2D", "mass": 1, "gravityScale": 0}]}]})");
    Frames(1);
    auto* crate = Get<flipline::TNTController>("Crate");
    crate->Explosion();
    // Read straight after the blast, before a physics step, so it holds the push alone.
    engine::Vector2 v = crate->items[0]->velocity();
    EXPECT_NEAR(v.x, GetParam().velocity.x, 1e-3f);
    EXPECT_NEAR(v.y, GetParam().velocity.y, 1e-3f);
}

// Distance does not scale the push: offsets of 2 and of 0.5 both give a speed of 10. An offset of
// a millionth counts as the centre, where normalising it would turn rounding noise into a full
// push.
INSTANTIATE_TEST_SUITE_P(
    Offsets, CratePush,
    ::testing::Values(PushCase{{2, 0, 0}, {10, 0}}, PushCase{{0, 0.5f, 0}, {0, 10}},
                      PushCase{{-1, -1, 0}, {-7.0711f, -7.0711f}},
                      PushCase{{1, 1, 1}, {5.7735f, 5.7735f}},  // depth takes its share
                      PushCase{{0, 0, 0}, {0, 0}},              // at the centre: no push
                      PushCase{{0.000001f, 0, 0}, {0, 0}}));

TEST_F(HazardRide, ACrateBlownOnTheWayIsWholeAgainAfterARespawnAtTheCheckpoint) {
    WriteLevel("crated", RaceLevelWith(R"(
        {"name": "Checkpoint", "piece": "checkpoint", "position": [8, 0.45, 0]},
        {"name": "Crate", "piece": "tnt_crate", "position": [20, 0, 0]})"));
    LevelController* race = StartRace("crated");
    ASSERT_TRUE(UntilRacing(race));
    auto* crate = race->level->gameObject()
                      ->transform()
                      ->Find("Crate")
                      ->gameObject()
                      ->GetComponent<flipline::TNTController>();
    touch.gas = true;
    ASSERT_TRUE(RunUntil([&] { return crate->isExploded; }, 600));
    EXPECT_TRUE(race->haveNewSavePoint);
    EXPECT_FALSE(race->isEndGame) << "the crate itself does not crash the rider";
    touch.gas = false;
    // The crate leaves the run going, so the crash that leads to the respawn is called by hand.
    race->OnDead({}, "test");
    // Half a second is less than the second after which the pieces are hidden, so the revive is
    // asked for while the debris is still out.
    Frames(30);
    race->OnRevive();
    ASSERT_TRUE(UntilRacing(race));
    EXPECT_FALSE(crate->isExploded);
    EXPECT_TRUE(crate->tntObject->activeSelf());
    for (auto& p : crate->items)
        EXPECT_TRUE(p->gameObject()->activeSelf());
}

}  // namespace
