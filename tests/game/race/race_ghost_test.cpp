// The ghost: it rides a recorded run exactly (under the bike of that same run at every step,
// and where the run ended at the end), it is meshes only and changes nothing of the race it
// rides beside, and the game's levels ride the level's best while the setting is on.
#include "game/race/race_ghost.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/graphics/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/settings.h"
#include "game/race/personal_bests.h"
#include "game/race/run_recorder.h"
#include "race_fixture.h"

#ifndef FLIPLINE_ASSETS_DIR
#define FLIPLINE_ASSETS_DIR "assets"
#endif

namespace {

using flipline::GhostTrack;
using flipline::LevelController;
using flipline::RaceGhost;

class RaceGhostTest : public race_testing::RaceTest {
  protected:
    // A race of shipped level 1 ridden by its recorded run, with a ghost when given one.
    LevelController* RideShipped(std::shared_ptr<const GhostTrack> ghost = nullptr) {
        replay =
            flipline::LoadReplayFile(std::string(FLIPLINE_ASSETS_DIR) + "/levels/level_01.replay");
        flipline::RaceSessionOptions o;
        o.selection = flipline::SelectionFromCatalogues(flipline::ShippedCatalogues(), 1);
        o.makeInput = [this](const LevelController& race) {
            input = std::make_unique<flipline::ReplayInput>(replay.steps, race);
            return input.get();
        };
        o.ghost = std::move(ghost);
        session = std::make_unique<flipline::RaceSession>(o);
        session->Begin();
        return session->controller();
    }
    static RaceGhost* Ghost() { return engine::FindObjectOfType<RaceGhost>(); }

    flipline::Replay replay;
    std::unique_ptr<flipline::ReplayInput> input;
};

TEST_F(RaceGhostTest, TheGhostOfARunRidesUnderItsBikeEveryStepAndEndsWhereTheRunDid) {
    LevelController* race = RideShipped();
    auto recorder = std::make_unique<flipline::RunRecorder>(*race);
    flipline::RaceResult alone = session->Run(20000);
    ASSERT_TRUE(alone.finished());
    auto track = std::make_shared<const GhostTrack>(recorder->track());
    recorder.reset();
    ASSERT_EQ(track->steps(), size_t(alone.steps));

    race = RideShipped(track);
    long mismatches = 0, steps = 0, lastStep = 0;
    // One physics step a frame: after each, the ghost stands where the bike does.
    flipline::RaceResult beside = session->Run(20000, [&] {
        RaceGhost* ghost = Ghost();
        bike::BikePhysics* bike = race->bikeController.get();
        if (!ghost || !bike || race->raceSteps() == lastStep) return;
        lastStep = race->raceSteps();
        ++steps;
        std::vector<flipline::BodyPose> bodies = flipline::PosesOf(*bike);
        for (size_t i = 0; i < bodies.size(); ++i) {
            engine::Vector3 at = ghost->parts()[i]->position();
            if (at.x != bodies[i].x || at.y != bodies[i].y) ++mismatches;
        }
    });
    EXPECT_EQ(steps, alone.steps);
    EXPECT_EQ(mismatches, 0) << "every part of the ghost is where the run's body was";

    // It changes nothing of the race it rides beside.
    EXPECT_EQ(beside.time, alone.time);
    EXPECT_EQ(beside.position.x, alone.position.x);
    EXPECT_EQ(beside.position.y, alone.position.y);
    EXPECT_EQ(beside.steps, alone.steps);

    // And it ends exactly where the recorded run ended.
    engine::Vector3 end = Ghost()->parts()[0]->position();
    EXPECT_EQ(end.x, replay.result.position.x);
    EXPECT_EQ(end.y, replay.result.position.y);
    EXPECT_EQ(Ghost()->shownStep(), long(track->steps()) - 1);
}

TEST_F(RaceGhostTest, TheGhostIsMeshesOnly) {
    GhostTrack t;
    t.level = 1;
    t.clockRan = {0, 1};
    t.poses.resize(2 * flipline::kGhostBodies);
    RideShipped(std::make_shared<const GhostTrack>(t));
    Frames(2);
    RaceGhost* ghost = Ghost();
    ASSERT_NE(ghost, nullptr);
    ASSERT_TRUE(ghost->shown());
    engine::GameObject* g = ghost->gameObject();
    EXPECT_TRUE(g->GetComponentsInChildren<engine::Collider2D>(true).empty());
    EXPECT_TRUE(g->GetComponentsInChildren<engine::Rigidbody2D>(true).empty());
    EXPECT_TRUE(g->GetComponentsInChildren<engine::AudioSource>(true).empty());
    EXPECT_TRUE(g->GetComponentsInChildren<engine::ParticleSystem>(true).empty());
    for (engine::Transform* part : ghost->parts())
        ASSERT_NE(part, nullptr) << "nine parts, each with its place";
}

TEST_F(RaceGhostTest, TheGamesLevelsRideTheBestWhileTheSettingIsOn) {
    auto race = [this] {
        touch = {};
        flipline::RaceSessionOptions o;
        o.selection = flipline::SelectionFromCatalogues(flipline::ShippedCatalogues(), 2);
        o.levelFile = "test_level";
        o.input = &touch;
        o.keepBests = true;
        session = std::make_unique<flipline::RaceSession>(o);
        session->Begin();
        return session->controller();
    };
    LevelController* first = race();
    Frames(90);
    EXPECT_FALSE(Ghost()->shown()) << "no best yet: no ghost";
    touch.gas = true;
    session->Run(3000);
    std::optional<flipline::PersonalBests::Best> best = flipline::PersonalBests::Get().Load(2);
    ASSERT_TRUE(best && best->ghost);
    (void)first;

    race();
    Frames(2);
    RaceGhost* ghost = Ghost();
    ASSERT_TRUE(ghost && ghost->shown()) << "the best rides from the start";
    EXPECT_EQ(ghost->track->poses, best->ghost->poses);
    RaceGhost::SetEnabled(false);
    Frames(1);
    EXPECT_FALSE(ghost->shown());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(RaceGhost::kSetting, 1), 0) << "kept in the settings";
    RaceGhost::SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(ghost->shown());
}

}  // namespace
