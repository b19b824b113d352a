// The gameplay tutorial on the in-race screen: the buttons a new player starts with, a step
// started by riding into its zone, the dim layer, hand, copy and instruction, and a step that
// ends once however often the hand is tapped.
#include "game/race/tutorial_gameplay.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/data/data_manager.h"
#include "game/race/bc_mobile_button.h"
#include "game/race/bc_ui_controller.h"
#include "race_fixture.h"

namespace {

using flipline::DataManager;
using flipline::TutorialGameplay;
using flipline::TutorialID;

// The test level with a brake zone ahead of the checkpoint and a second one after it.
const char* kZonedLevel = R"({
  "format": "flipline-level", "version": 1,
  "root": {"name": "ZonedLevel",
    "components": [{"type": "Level", "startPoint": "StartGate/Spawn", "startAnim": "StartGate"}],
    "children": [
      {"name": "Ground", "components": [{"type": "Terrain",
        "points": [[-30, 0], [0, 0], [100, 0], [200, 0], [300, 0]]}]},
      {"name": "StartGate", "piece": "start_gate"},
      {"name": "BrakeHint", "piece": "tutorial_zone", "position": [12, 0, 0],
       "set": {"TutorialTrigger": {"tutorialID": "Brake"}}},
      {"name": "Checkpoint", "piece": "checkpoint", "position": [25, 0.45, 0]},
      {"name": "BrakeAgain", "piece": "tutorial_zone", "position": [40, 0, 0],
       "set": {"TutorialTrigger": {"tutorialID": "Brake"}}},
      {"name": "Finish", "piece": "finish_line", "position": [70, 0, 0]}
    ]}})";

// A brake zone to ignore, the finish, and a zone the bike rolls into after it has finished.
const char* kPastTheFinishLevel = R"({
  "format": "flipline-level", "version": 1,
  "root": {"name": "PastTheFinish",
    "components": [{"type": "Level", "startPoint": "StartGate/Spawn", "startAnim": "StartGate"}],
    "children": [
      {"name": "Ground", "components": [{"type": "Terrain",
        "points": [[-30, 0], [0, 0], [100, 0], [200, 0], [300, 0]]}]},
      {"name": "StartGate", "piece": "start_gate"},
      {"name": "BrakeHint", "piece": "tutorial_zone", "position": [12, 0, 0],
       "set": {"TutorialTrigger": {"tutorialID": "Brake"}}},
      {"name": "Finish", "piece": "finish_line", "position": [40, 0, 0]},
      {"name": "SpinHint", "piece": "tutorial_zone", "position": [46, 0, 0],
       "set": {"TutorialTrigger": {"tutorialID": "FlipRight"}}}
    ]}})";

// Every test here rides with the real in-race screen and a data manager of its own, and finds the
// tutorial again for each race it starts.
class TutorialGameplayTest : public race_testing::RaceTest {
  protected:
    // The base setup comes first, since the rest builds on it. The screen flag and the data
    // manager have to be in place before a race is started, because the screen's first look at the
    // player's progress comes with the race.
    void SetUp() override {
        RaceTest::SetUp();
        engine::Screen::SetSize(1920, 1080);
        WriteLevel("zoned_level", kZonedLevel);
        withScreen = true;
        data = engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
        data->GetTutorialSaveList();
    }
    // Use this instead of StartRace: it also refreshes the tutorial pointer, which would otherwise
    // still refer to the screen of an earlier race. The search includes inactive objects and may
    // find nothing, so the pointer can be null.
    flipline::LevelController* Race(const std::string& level = "zoned_level") {
        flipline::LevelController* race = StartRace(level);
        tutorial = engine::FindObjectOfType<TutorialGameplay>(true);
        return race;
    }
    // A null component counts as not shown, and so does one whose own object is active under an
    // inactive parent.
    static bool Shown(const engine::Component* c) {
        return c && c->gameObject()->activeInHierarchy();
    }
    float DimAlpha() const { return tutorial->backGround->color().a; }
    // The button copies are made as children of this transform, so its child count tells how many
    // are still there.
    int Copies() const { return tutorial->fakeTransform->childCount(); }

    DataManager* data = nullptr;
    TutorialGameplay* tutorial = nullptr;
};

TEST_F(TutorialGameplayTest, ANewPlayersFirstRaceStartsWithOnlyTheGasButton) {
    flipline::LevelController* race = Race("test_level");
    // Race does not check its search, so a missing tutorial has to stop the test here, before the
    // pointer is used.
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(UntilRacing(race));
    auto* controls = flipline::BC_MobileButton::Instance();
    EXPECT_TRUE(Shown(controls->GasButton.get()));
    EXPECT_FALSE(Shown(controls->BrakeButton.get()));
    EXPECT_FALSE(Shown(controls->RotateLeftButton.get()));
    EXPECT_FALSE(Shown(controls->RotateRightButton.get()));
    EXPECT_FALSE(tutorial->isShowing());
}

TEST_F(TutorialGameplayTest, TheButtonsShownFollowThePlayerLevelAndTheStepsDone) {
    // One row gives the player level and at most one finished step, followed by which of the three
    // buttons besides gas should show.
    struct Case {
        const char* name;
        int playerLevel;
        TutorialID done;
        bool brake, left, right;
    };
    // At player level 1 a finished step brings out its own button and no other. The last row has
    // no step done and still expects all of them, so from level 2 the player level alone is
    // enough.
    const Case cases[] = {
        {"new player", 1, TutorialID::None, false, false, false},
        {"braking learnt", 1, TutorialID::Brake, true, false, false},
        {"left spin learnt", 1, TutorialID::FlipLeft, false, true, false},
        {"right spin learnt", 1, TutorialID::FlipRight, false, false, true},
        {"from level 2", 2, TutorialID::None, true, true, true},
    };
    Race("test_level");
    ASSERT_NE(tutorial, nullptr);
    Frames(2);
    auto* controls = flipline::BC_MobileButton::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset the step finished by one row would carry over, and the row for the
        // left spin would show the brake as well.
        data->GetTutorialSaveList();  // nothing stored: every step undone
        data->gameData().playerLevel = c.playerLevel;
        if (c.done != TutorialID::None) data->SetTutorialDone(c.done);
        // Called directly to work out the buttons again, so that one race serves all five rows.
        tutorial->OnStartGame();
        EXPECT_TRUE(Shown(controls->GasButton.get()));
        EXPECT_EQ(Shown(controls->BrakeButton.get()), c.brake);
        EXPECT_EQ(Shown(controls->RotateLeftButton.get()), c.left);
        EXPECT_EQ(Shown(controls->RotateRightButton.get()), c.right);
    }
}

TEST_F(TutorialGameplayTest, RidingIntoAZoneShowsItsStepWhileTheRaceRunsOn) {
    flipline::LevelController* race = Race();
    ASSERT_TRUE(UntilRacing(race));
    touch.gas = true;
    // The brake zone lies at x = 12, and with gas held the bike rides there from the start gate.
    // The limit ends the wait if it never arrives.
    ASSERT_TRUE(RunUntil([&] { return tutorial->isShowing(); }, 600)) << "the brake zone";
    EXPECT_EQ(tutorial->currentTut, TutorialID::Brake);
    EXPECT_FLOAT_EQ(DimAlpha(), TutorialGameplay::kDimAlpha);
    EXPECT_EQ(tutorial->description->text(), "Hold to Brake!");
    EXPECT_TRUE(Shown(tutorial->description.get()));

    // The button is still hidden at this point, but its transform can be read and gives the place
    // where the hand and the copy are expected.
    auto* brake = flipline::BC_MobileButton::Instance()->BrakeButton->rectTransform();
    ASSERT_TRUE(Shown(tutorial->handFocus.get()));
    engine::Vector3 hand = tutorial->handFocus->transform()->position();
    EXPECT_NEAR(hand.x, brake->position().x, 0.5f);
    EXPECT_NEAR(hand.y, brake->position().y, 0.5f);

    // The copy sits where the real, still hidden, button is, and cannot be pressed.
    ASSERT_NE(tutorial->fakeObject.get(), nullptr);
    EXPECT_TRUE(tutorial->fakeObject->activeInHierarchy());
    EXPECT_NEAR(tutorial->fakeObject->transform()->position().x, brake->position().x, 0.5f);
    // Inactive children are searched too, so a button hidden inside the copy is checked as well.
    // The list must not be empty, or the loop below would pass without testing anything.
    auto buttons = tutorial->fakeObject->GetComponentsInChildren<engine::Button>(true);
    ASSERT_FALSE(buttons.empty());
    for (engine::Button* b : buttons) {
        EXPECT_FALSE(b->interactable());
        EXPECT_FALSE(b->enabled());
    }
    // Buttons are not the only way to press something: a BC_UIController left on the copy would
    // keep it working as a hold control.
    EXPECT_EQ(tutorial->fakeObject->GetComponentInChildren<flipline::BC_UIController>(true),
              nullptr)
        << "a copy is no hold button";
    EXPECT_FALSE(Shown(brake)) << "the real button comes with the step's end";

    // The clock is read before half a second passes. Checking isRacing alone would not notice a
    // race that is still flagged as running while its time stands still.
    float time = race->timeCount;
    Seconds(0.5f);
    EXPECT_TRUE(race->isRacing);
    EXPECT_GT(race->timeCount, time) << "nothing pauses the race";
}

TEST_F(TutorialGameplayTest, ADoubleTapEndsTheStepOnceAndADoneStepNeverReturns) {
    flipline::LevelController* race = Race();
    ASSERT_TRUE(UntilRacing(race));
    touch.gas = true;
    ASSERT_TRUE(RunUntil([&] { return tutorial->isShowing(); }, 600));
    touch.gas = false;

    // The tap goes through the hand's own button, so its wiring to the tutorial is tested along
    // with the ending of the step.
    tutorial->handFocus->Press();
    EXPECT_TRUE(data->GetTutorialStatus(TutorialID::Brake));
    EXPECT_FALSE(tutorial->isShowing());
    EXPECT_EQ(DimAlpha(), 0.0f);
    EXPECT_TRUE(Shown(flipline::BC_MobileButton::Instance()->BrakeButton.get()));
    EXPECT_TRUE(Bike(race)->automaticBrake) << "the race brakes for the player";
    // The copy is counted only after a frame has passed, so its removal need not be complete
    // within the tap itself.
    Frames(1);
    EXPECT_EQ(Copies(), 0);

    // A second tap half a second later must not brake for another second.
    Seconds(0.5f);
    // The step is over, so the handler is called directly to stand for a late second tap. About
    // 1.1 s after the first tap the one-second brake must be off; had the second tap started it
    // again at 0.5 s, it would run until 1.5 s and the check below would fail.
    tutorial->OnHandClick();
    Seconds(0.6f);
    EXPECT_FALSE(Bike(race)->automaticBrake);

    // The second brake zone of the level passes unseen.
    touch.gas = true;
    // The wait stops at whichever comes first, the tutorial or the end of the race, so the
    // tutorial is looked at once more to tell the two apart. The second zone is at x = 40 and the
    // finish at 70, so the bike meets the zone first.
    bool shownAgain = RunUntil([&] { return tutorial->isShowing() || race->isEndGame; }, 1500) &&
                      tutorial->isShowing();
    EXPECT_FALSE(shownAgain);
}

TEST_F(TutorialGameplayTest, AStepWithoutAButtonOnlyDimsUntilItIsEnded) {
    flipline::LevelController* race = Race("test_level");
    ASSERT_TRUE(UntilRacing(race));
    // This step has no race button to point at, so there is no hand to tap, no text and no copy;
    // only the dim layer shows.
    tutorial->ShowTutorial(TutorialID::Upgrade);
    Frames(1);
    EXPECT_TRUE(tutorial->isShowing());
    EXPECT_FLOAT_EQ(DimAlpha(), TutorialGameplay::kDimAlpha);
    EXPECT_FALSE(Shown(tutorial->handFocus.get()));
    EXPECT_FALSE(Shown(tutorial->description.get()));
    EXPECT_EQ(Copies(), 0);
    Seconds(1.0f);
    EXPECT_TRUE(tutorial->isShowing()) << "it waits";
    // With no hand on the screen, the step is ended through the general click handler, and that
    // marks it done just as a tap on the hand does for other steps.
    tutorial->OnClick();
    EXPECT_FALSE(tutorial->isShowing());
    EXPECT_TRUE(data->GetTutorialStatus(TutorialID::Upgrade));
}

TEST_F(TutorialGameplayTest, ANewStepReplacesTheShownOneAndItsCopyGoesAtTheNextClear) {
    flipline::LevelController* race = Race("test_level");
    ASSERT_TRUE(UntilRacing(race));
    tutorial->ShowTutorial(TutorialID::Gas);
    EXPECT_EQ(tutorial->description->text(), "Hold to Race");
    // Shown while the gas step is still up, with no tap in between, so nothing has cleared the
    // first copy yet.
    tutorial->ShowTutorial(TutorialID::FlipRight);
    Frames(1);
    EXPECT_EQ(tutorial->description->text(), "Hold to Spin");
    // One copy is of the gas button and one of the right spin button. Text and hand are shared and
    // simply change over, while copies add up until a step is ended.
    EXPECT_EQ(Copies(), 2) << "the gas copy stays until the next clear";
    tutorial->handFocus->Press();
    Frames(1);
    EXPECT_EQ(Copies(), 0);
    EXPECT_TRUE(data->GetTutorialStatus(TutorialID::FlipRight));
    // Only the step on show when the hand is tapped is marked done, so a replaced step stays open
    // and can be taught later.
    EXPECT_FALSE(data->GetTutorialStatus(TutorialID::Gas)) << "replaced, not ended";
    EXPECT_TRUE(Shown(flipline::BC_MobileButton::Instance()->RotateRightButton.get()));
}

// The result and lose screens come over a race that is over: a step left untapped goes with
// the race, unfinished, and no zone passed after the end brings one up.
TEST_F(TutorialGameplayTest, AStepGoesWhenTheRaceEndsAndNoneComesAfterIt) {
    // The shared setup writes only the zoned level, so this one has to be written before the race
    // that uses it is started.
    WriteLevel("past_the_finish", kPastTheFinishLevel);
    flipline::LevelController* race = Race("past_the_finish");
    ASSERT_TRUE(UntilRacing(race));
    touch.gas = true;
    ASSERT_TRUE(RunUntil([&] { return tutorial->isShowing(); }, 600)) << "the brake zone";
    // Nobody taps the hand, and gas stays held, so the bike rides from the zone at 12 to the
    // finish at 40 with the step still on the screen.
    ASSERT_TRUE(RunUntil([&] { return race->isEndGame; }, 1200)) << "the finish";
    Frames(1);
    EXPECT_FALSE(tutorial->isShowing());
    EXPECT_EQ(DimAlpha(), 0.0f);
    EXPECT_FALSE(data->GetTutorialStatus(TutorialID::Brake)) << "put away, not done";
    float finishX = BikeX(race);
    // Eight units past a finish near 40 is about 48, beyond the zone at 46. The wait also stops if
    // the race stops running, so it cannot hang on a bike that no longer moves.
    ASSERT_TRUE(RunUntil([&] { return BikeX(race) > finishX + 8.0f || !race->isRacing; }, 400));
    // Proves that the bike did reach the second zone. Without it, the check that nothing is
    // showing would also pass for a bike that stopped short.
    ASSERT_GT(BikeX(race), 46.0f) << "the bike rolled through the zone past the finish";
    EXPECT_FALSE(tutorial->isShowing());

    // A crash puts a shown step away as well.
    flipline::LevelController* again = Race("zoned_level");
    // Gas is still held from the first race, so this bike rides into its brake zone without being
    // told to again.
    ASSERT_TRUE(UntilRacing(again));
    ASSERT_TRUE(RunUntil([&] { return tutorial->isShowing(); }, 600));
    // The crash is reported straight to the race at the bike's own place, so the test needs no
    // real obstacle to hit.
    again->OnDead(Bike(again)->Position(), "Spikes");
    Frames(1);
    EXPECT_FALSE(tutorial->isShowing());
}

}  // namespace
