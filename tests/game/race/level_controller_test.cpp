// The race's state machine on a flat test level: start, timer, finish and crash, pause and
// resume, checkpoints and revives (also during the end delay).
#include <gtest/gtest.h>

#include "game/race/check_point.h"
#include "game/race/level.h"
#include "game/race/start_point.h"
#include "race_fixture.h"

namespace {

using flipline::LevelController;
using race_testing::RaceTest;

class LevelControllerTest : public RaceTest {};

TEST_F(LevelControllerTest, SpawnsPausedThenRacesASecondAfterTheStartAnimation) {
    LevelController* race = StartRace();
    // The bike is not there as soon as the race starts, so the test waits for it before looking at
    // the paused state.
    ASSERT_TRUE(RunUntil([race] { return race->bikeController.get() != nullptr; }));
    EXPECT_FALSE(race->isRacing);
    EXPECT_TRUE(Bike(race)->paused());
    EXPECT_EQ(race->loadedLevel, "test_level");
    ASSERT_TRUE(UntilRacing(race));
    EXPECT_FALSE(Bike(race)->paused());
    // The gate let go of the bike before the run began.
    EXPECT_TRUE(Bike(race)->bodiesDynamic());
    EXPECT_FALSE(race->level->startAnim()->holdingBike());
}

TEST_F(LevelControllerTest, TimerRunsOnlyFromTheFirstInput) {
    LevelController* race = StartRace();
    ASSERT_TRUE(UntilRacing(race));
    // The race is running during this wait and its steps are counted, but the clock has to stay at
    // exactly 0.
    Seconds(4.0f);
    EXPECT_EQ(race->timeCount, 0.0f) << "a bike that never gets input shows 0";
    long before = race->raceSteps();
    // The brake counts as a first input just as the gas does. The clock then goes on after it is
    // released, so about two seconds are expected and not one.
    touch.brake = true;
    Seconds(1.0f);
    touch.brake = false;
    Seconds(1.0f);
    // Two seconds are about 120 steps, less one for the delay: 119 / 60 = 1.98 s, which also
    // clears the 1.9 s limit below.
    long counted = race->raceSteps() - before - 1;  // the first input acts from the next step
    EXPECT_NEAR(race->timeCount, counted / 60.0f, 1.5f / 60.0f);
    EXPECT_GT(race->timeCount, 1.9f);
}

TEST_F(LevelControllerTest, FinishRatesTheRunAndSettlesThreeSecondsLater) {
    flipline::LevelStarConfig stars;
    stars.star3 = 2.0f;
    stars.star2 = 4.0f;
    stars.star1 = 60.0f;
    // Level 2, because the first level gives three stars whatever the time. One star means that
    // the run took longer than 4 s and at most 60.
    LevelController* race = StartRace("test_level", 2, &stars);
    ASSERT_TRUE(UntilRacing(race));
    touch.gas = true;
    ASSERT_TRUE(RunUntil([race] { return race->isEndGame; }, 1200));
    EXPECT_EQ(race->outcome, LevelController::Outcome::Finished);
    EXPECT_EQ(flow.completes, 1);
    EXPECT_EQ(flow.gates, 1);
    EXPECT_EQ(flow.star, 1) << "a " << race->timeCount << " s run against 2 / 4 / 60";
    EXPECT_EQ(race->starCount, 1);
    float time = race->timeCount;
    // Physics runs on through the settling, then the run stops with the bike paused.
    Seconds(2.9f);
    // The end of the game and the end of racing are separate: isEndGame is already set, while
    // isRacing stays true until the 3 s of settling are over. The checks at 2.9 and 3.1 s bracket
    // that moment.
    EXPECT_TRUE(race->isRacing);
    EXPECT_EQ(race->timeCount, time) << "the clock stops at the finish";
    Seconds(0.2f);
    EXPECT_FALSE(race->isRacing);
    EXPECT_TRUE(Bike(race)->paused());
    long steps = race->raceSteps();
    Seconds(1.0f);
    EXPECT_EQ(race->raceSteps(), steps) << "nothing moves once the run has ended";
}

TEST_F(LevelControllerTest, TheFirstLevelAlwaysEarnsThreeStars) {
    flipline::LevelStarConfig stars;  // all zero: any time is too slow
    // Same setup as the rated run, but with level number 1, which has to override the star times.
    LevelController* race = StartRace("test_level", 1, &stars);
    ASSERT_TRUE(UntilRacing(race));
    touch.gas = true;
    ASSERT_TRUE(RunUntil([race] { return race->isEndGame; }, 1200));
    EXPECT_EQ(flow.star, 3);
}

TEST_F(LevelControllerTest, CrashReportsOnceAndIgnoresLaterCalls) {
    LevelController* race = StartRace();
    ASSERT_TRUE(UntilRacing(race));
    // The reported x of -15 is far from the bike on purpose, so that failLocation shows which of
    // the two positions is used.
    race->OnDead({-15.0f, 1.0f, 0.0f}, "Spikes");
    EXPECT_TRUE(race->isEndGame);
    EXPECT_EQ(flow.loses, 1);
    EXPECT_EQ(flow.objName, "Spikes");
    EXPECT_FALSE(flow.useAds) << "no checkpoint reached yet";
    EXPECT_EQ(flow.failLocation, 0) << "the bike's own x decides: it stands near 0";
    EXPECT_TRUE(Bike(race)->paused());
    EXPECT_TRUE(Bike(race)->riderDetached());
    // The first result stands: neither a second crash nor a finish may reach the flow or change
    // the outcome.
    race->OnDead({}, "Again");
    race->OnCompleteLevel();
    EXPECT_EQ(flow.loses, 1);
    EXPECT_EQ(flow.completes, 0);
    EXPECT_EQ(race->outcome, LevelController::Outcome::Crashed);
}

TEST_F(LevelControllerTest, ARiderContactAfterTheFinishStaysAWin) {
    LevelController* race = StartRace();
    ASSERT_TRUE(UntilRacing(race));
    // The reverse order of the crash test: the finish comes first, so the contact during the
    // settling must not turn it into a loss.
    race->OnCompleteLevel();
    race->OnDead({}, "Ground");
    EXPECT_EQ(flow.loses, 0);
    EXPECT_EQ(race->outcome, LevelController::Outcome::Finished);
}

TEST_F(LevelControllerTest, HeadOnTheGroundCrashesThroughTheRiderCollider) {
    LevelController* race = StartRace();
    ASSERT_TRUE(UntilRacing(race));
    // Turn the bike onto its back above the ground: head and torso come down first.
    Bike(race)->transform()->SetPositionAndRotation({5.0f, 2.4f, 0.0f},
                                                    engine::Quaternion::Euler(0.0f, 0.0f, 180.0f));
    // No call to OnDead here: the contact itself has to travel from the rider's collider to the
    // race, carrying the name of the object that was hit.
    ASSERT_TRUE(RunUntil([race] { return race->isEndGame; }, 300));
    EXPECT_EQ(race->outcome, LevelController::Outcome::Crashed);
    EXPECT_EQ(flow.objName, "Ground");
}

TEST_F(LevelControllerTest, PauseFreezesTheRunAndResumeCarriesOn) {
    LevelController* race = StartRace();
    ASSERT_TRUE(UntilRacing(race));
    touch.gas = true;
    Seconds(1.0f);
    race->OnPauseClick();
    EXPECT_FALSE(race->isRacing);
    EXPECT_TRUE(Bike(race)->paused());
    EXPECT_FALSE(Bike(race)->bodiesDynamic());
    // Taken after the pause and compared exactly later, since a frozen run may not drift even by a
    // rounding error.
    float time = race->timeCount, x = BikeX(race);
    long steps = race->raceSteps();
    Seconds(2.0f);
    EXPECT_EQ(race->timeCount, time);
    EXPECT_EQ(BikeX(race), x);
    EXPECT_EQ(race->raceSteps(), steps);
    race->OnResume();
    EXPECT_TRUE(race->isRacing);
    EXPECT_TRUE(Bike(race)->bodiesDynamic());
    // The gas has been on since before the pause, so the bike drives on without new input.
    Seconds(1.0f);
    EXPECT_GT(race->timeCount, time);
    EXPECT_GT(BikeX(race), x);
}

TEST_F(LevelControllerTest, PausingAfterTheFinishChangesNothing) {
    LevelController* race = StartRace();
    ASSERT_TRUE(UntilRacing(race));
    race->OnCompleteLevel();
    race->OnPauseClick();
    // The settling after the finish goes on as if the pause had not been asked for. A pause here
    // would stop the race before its end delay had run out.
    EXPECT_TRUE(race->isRacing);
    EXPECT_TRUE(race->isEndGame);
    EXPECT_FALSE(race->pausedByPlayer());
}

TEST_F(LevelControllerTest, CheckpointSetsTheSavePointOnceAndReviveRespawnsAboveIt) {
    LevelController* race = StartRace();
    ASSERT_TRUE(UntilRacing(race));
    flipline::CheckPoint* cp = race->level->checkPoints().front();
    touch.gas = true;
    ASSERT_TRUE(RunUntil([race] { return race->haveNewSavePoint; }, 600));
    EXPECT_TRUE(cp->spent());
    EXPECT_TRUE(cp->CheckpointActive->activeSelf());
    engine::Vector3 at = cp->transform()->position();
    EXPECT_FLOAT_EQ(race->lastCheckpoint.x, at.x);
    // The respawn point is half a metre above the checkpoint, so the bike comes back over it and
    // not inside the ground.
    EXPECT_FLOAT_EQ(race->lastCheckpoint.y, at.y + 0.5f);
    touch.gas = false;
    Seconds(0.5f);
    race->OnDead({}, "Trap");
    EXPECT_TRUE(flow.useAds) << "a checkpoint was reached and this is not the first level";
    // Longer than the 3 s end delay, so the revive starts from a run that has fully stopped.
    // Another test covers a revive during the delay.
    Seconds(3.2f);
    race->OnRevive();
    // Calling OnRevive on the race does not count as a revive in the flow.
    EXPECT_EQ(flow.revives, 0);
    ASSERT_TRUE(UntilRacing(race));
    EXPECT_NEAR(BikeX(race), at.x, 0.6f);
    EXPECT_FALSE(race->level->startAnim()->holdingBike()) << "no start animation at a checkpoint";
    EXPECT_TRUE(cp->spent()) << "checkpoints re-arm only with the start animation";
}

TEST_F(LevelControllerTest, ReviveBeforeAnyCheckpointRestartsWithTheStartAnimation) {
    LevelController* race = StartRace();
    ASSERT_TRUE(UntilRacing(race));
    race->OnDead({}, "Trap");
    Seconds(3.2f);
    ASSERT_FALSE(race->isRacing);
    race->OnRevive();
    // The start animation has to be seen holding the bike before the race begins, which sets this
    // respawn apart from one at a checkpoint.
    ASSERT_TRUE(RunUntil([race] { return race->level->startAnim()->holdingBike(); }, 120));
    ASSERT_TRUE(UntilRacing(race));
    EXPECT_NEAR(BikeX(race), race->level->startPoint()->position().x + 0.5f, 0.6f);
    // The crash must be cleared, or the new run would begin with a result already set.
    EXPECT_EQ(race->outcome, LevelController::Outcome::None);
}

TEST_F(LevelControllerTest, ReviveDuringTheEndDelayIsNeitherSwallowedNorFrozen) {
    LevelController* race = StartRace();
    ASSERT_TRUE(UntilRacing(race));
    race->OnDead({}, "Trap");
    Seconds(1.0f);
    // One second into the 3 s delay. If the run had already stopped, the test would not exercise
    // the overlap.
    ASSERT_TRUE(race->isRacing) << "still settling";
    race->OnRevive();
    ASSERT_TRUE(UntilRacing(race));
    // Well past where the cancelled delay would have ended: still racing, the bike still free.
    Seconds(4.0f);
    EXPECT_TRUE(race->isRacing);
    EXPECT_FALSE(race->isEndGame);
    EXPECT_FALSE(Bike(race)->paused());
    EXPECT_EQ(flow.revives, 0);
}

TEST_F(LevelControllerTest, ACheckpointTouchedWhileSettlingAfterACrashIsIgnored) {
    LevelController* race = StartRace();
    ASSERT_TRUE(UntilRacing(race));
    race->OnDead({}, "Trap");
    // The wreck is carried into the checkpoint during the settling.
    engine::Vector3 at = race->level->checkPoints().front()->transform()->position();
    Bike(race)->transform()->setPosition({at.x, at.y + 0.5f, 0.0f});
    Seconds(0.5f);
    // Confirms that the race is still settling, so the checkpoint was ignored because of the crash
    // and not because the run had stopped.
    ASSERT_TRUE(race->isRacing);
    EXPECT_FALSE(race->haveNewSavePoint);
    // The checkpoint is not used up either, so it can still be taken after a revive.
    EXPECT_FALSE(race->level->checkPoints().front()->spent());
}

TEST_F(LevelControllerTest, RespawnsKeepTheRaceClockAndFlips) {
    LevelController* race = StartRace();
    ASSERT_TRUE(UntilRacing(race));
    touch.gas = true;
    Seconds(1.0f);
    touch.gas = false;
    // Set by hand, so the test needs no real flips.
    race->flipCount = 2;
    race->OnDead({}, "Trap");
    // Taken right after the crash and compared exactly at the end: the clock may neither start
    // over nor run on through the settling and the respawn.
    float time = race->timeCount;
    Seconds(3.2f);
    race->OnRevive();
    ASSERT_TRUE(UntilRacing(race));
    EXPECT_EQ(race->timeCount, time);
    EXPECT_EQ(race->flipCount, 2);
}

}  // namespace

namespace {

class TutorialInputTest : public race_testing::RaceTest {};

TEST_F(TutorialInputTest, BrakeForASecondAndTurnsUntilThreeQuartersOrTwoSeconds) {
    flipline::LevelController* race = StartRace();
    ASSERT_TRUE(UntilRacing(race));
    bike::BikePhysics* b = Bike(race);
    // These two steps need no demonstration on the bike, so no automatic input may be switched on.
    race->OnTutorialDone(flipline::TutorialID::Gas);
    race->OnTutorialDone(flipline::TutorialID::Upgrade);
    EXPECT_FALSE(b->automaticBrake || b->automaticRotateClockwise ||
                 b->automaticRotateCounterClockwise);
    race->OnTutorialDone(flipline::TutorialID::Brake);
    EXPECT_TRUE(b->automaticBrake);
    // The checks at 0.9 and 1.1 s bracket the end of the one-second brake.
    Seconds(0.9f);
    EXPECT_TRUE(b->automaticBrake);
    Seconds(0.2f);
    EXPECT_FALSE(b->automaticBrake);

    race->OnTutorialDone(flipline::TutorialID::FlipLeft);
    EXPECT_TRUE(b->automaticRotateCounterClockwise);
    Seconds(1.9f);
    EXPECT_TRUE(b->automaticRotateCounterClockwise) << "on the ground it runs its two seconds";
    Seconds(0.2f);
    EXPECT_FALSE(b->automaticRotateCounterClockwise);

    // Up in the air, where a turn is counted.
    b->SetBodiesDynamic(false);
    b->transform()->setPosition({10.0f, 30.0f, 0.0f});
    // The bodies hold positions of their own, so each is set to where its transform went with the
    // bike. Otherwise physics would still have them down at the ground.
    for (engine::Rigidbody2D* rb : b->AllBodies())
        rb->setPosition(rb->transform()->position().xy());
    race->OnTutorialDone(flipline::TutorialID::FlipRight);
    EXPECT_TRUE(b->automaticRotateClockwise);
    Seconds(0.3f);
    ASSERT_TRUE(b->InAir());
    // The counter is set by hand, since the hanging bike does not turn. The input has to stop on
    // the next frame, about 0.3 s in, so it cannot be the two-second limit that ends it.
    race->flips.spinStep = 2;  // three quarters of a turn reached
    Frames(1);
    EXPECT_FALSE(b->automaticRotateClockwise);
}

}  // namespace
