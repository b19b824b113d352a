/*
 * Tests the full-screen loading screen through its static calls, with the screen built by the same
 * builder the game uses. PreLoading takes over the screen that is already up, ShowLoading starts
 * or restarts a showing, and HideLoading ends it, with or without its done action, and opens the
 * shared gate in FlowGate. Ending and disappearing are separate: isLoading drops at once, while
 * the object is switched off after its fade. The tests therefore place their frame steps just
 * before and just after each deadline.
 */
#include "game/core/ui_loading.h"

#include <gtest/gtest.h>

#include "../ui/screen_fixture.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_controller.h"
#include "game/art/art_library.h"
#include "game/core/game_flow_gate.h"
#include "game/core/startup_builders.h"

using namespace flipline;

namespace {

// Adds a loading screen under the root of the shared screen fixture. The screen starts active, so
// tests that need a hidden one must first hide it and wait out the fade.
class UILoadingTest : public screen_test::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        loading = MakeLoadingScreen(ui.root);
        Frames(1);
    }
    // Ends a showing and lets its fade finish.
    void HideAndSettle(bool callDone = true) {
        UILoading::HideLoading(callDone);
        Seconds(0.6);
    }
    UILoading* loading = nullptr;
};

TEST_F(UILoadingTest, TheBuiltScreenIsUpAndTakenOverWithoutAnEntry) {
    ASSERT_EQ(UILoading::Instance(), loading);
    EXPECT_TRUE(loading->gameObject()->activeSelf()) << "the main scene opens behind it";
    // A leftover action is planted here so that the take-over can be seen to drop it.
    loading->onDoneAction = [] {};
    UILoading::PreLoading();
    EXPECT_TRUE(loading->isShow());
    EXPECT_TRUE(loading->isLoading);
    EXPECT_FALSE(loading->autoHide);
    EXPECT_FALSE(loading->onDoneAction);
    EXPECT_FLOAT_EQ(loading->timeLoading, 6.0f);
    EXPECT_FLOAT_EQ(loading->canvasGroup()->alpha(), 1.0f);

    // A showing on top of it does not fade it in again.
    UILoading::ShowLoading(nullptr, 3.0f, false);
    Frames(3);
    EXPECT_FLOAT_EQ(loading->canvasGroup()->alpha(), 1.0f);
    // Ten seconds exceed both the 6 of the take-over and the 3 of the showing, so neither duration
    // closes the screen while auto-hide is off.
    Seconds(10.0);
    EXPECT_TRUE(loading->isShow()) << "the take-over waits for its owner";
}

TEST_F(UILoadingTest, BackgroundPicturesAreUsedInTurnAndPaintedWhenFirstShown) {
    ASSERT_EQ(loading->pictures.size(), 5u);
    ArtLibrary& art = ArtLibrary::Current();
    EXPECT_TRUE(art.IsPainted(loading->pictures[0])) << "the first is up from the start";
    for (size_t i = 1; i < loading->pictures.size(); ++i)
        EXPECT_FALSE(art.IsPainted(loading->pictures[i])) << "not shown yet: " << i;
    // Seven showings over five pictures make the turn wrap: the sixth uses picture 0 again. The
    // first showing keeps picture 0, which has been up since the screen was built.
    const size_t expected[] = {0, 1, 2, 3, 4, 0, 1};
    for (size_t showing = 0; showing < std::size(expected); ++showing) {
        UILoading::ShowLoading(nullptr, 5.0f, false);
        EXPECT_EQ(loading->imageBackground->sprite(), art.Get(loading->pictures[expected[showing]]))
            << "showing " << showing + 1;
        HideAndSettle();
        // A full-screen picture takes no memory while the screen is down.
        EXPECT_FALSE(loading->imageBackground->sprite()) << "showing " << showing + 1;
        EXPECT_FALSE(art.IsPainted(loading->pictures[expected[showing]]))
            << "showing " << showing + 1;
    }
}

TEST_F(UILoadingTest, WithoutAutoHideItNeverHidesItself) {
    UILoading::ShowLoading(nullptr, 0.5f, false);
    Seconds(8.0);
    EXPECT_TRUE(loading->isLoading);
    EXPECT_TRUE(loading->isShow());
    EXPECT_TRUE(loading->gameObject()->activeSelf());
}

TEST_F(UILoadingTest, AutoHideEndsTheShowingAfterItsDurationWithTheDoneAction) {
    // The gate is shut by hand so that the 1 read after hiding must come from the hide.
    FlowGate::singleAction = 0;
    int done = 0;
    UILoading::ShowLoading([&] { ++done; }, 2.0f, true);
    Seconds(1.9);
    EXPECT_TRUE(loading->isLoading);
    EXPECT_EQ(done, 0);
    // The two steps lie either side of the 2-second duration, at 1.9 and 2.1.
    Seconds(0.2);
    EXPECT_FALSE(loading->isLoading);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(FlowGate::singleAction, 1) << "hiding reopens the single-action gate";
    // The showing has ended by now, but the object stays active until its fade has run.
    Seconds(0.6);
    EXPECT_FALSE(loading->gameObject()->activeSelf());
    EXPECT_FALSE(loading->isShow());
}

TEST_F(UILoadingTest, AutoHideClosesAtOnceWhenTheStartUpMilestonesAreReached) {
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<AdsController>();
    // This count is enough to meet the milestones. With 5 seconds asked for, closing after a
    // single frame cannot be the timer's doing.
    ads->adCount = 2;
    bool done = false;
    UILoading::ShowLoading([&] { done = true; }, 5.0f, true);
    Frames(1);
    EXPECT_FALSE(loading->isLoading);
    EXPECT_TRUE(done);

    // Without auto-hide the milestones change nothing.
    UILoading::ShowLoading(nullptr, 5.0f, false);
    // The controller and its count are still there, so auto-hide is the one thing that differs
    // from the showing above.
    Frames(5);
    EXPECT_TRUE(loading->isLoading);
}

TEST_F(UILoadingTest, HidingWithoutTheDoneActionDropsIt) {
    int done = 0;
    UILoading::ShowLoading([&] { ++done; }, 5.0f, false);
    Frames(2);
    HideAndSettle(false);
    EXPECT_EQ(done, 0);
    UILoading::ShowLoading(nullptr, 5.0f, false);
    // Hiding with the done action would run the first callback if the screen still held it.
    HideAndSettle(true);
    EXPECT_EQ(done, 0) << "the next showing replaced it";
}

TEST_F(UILoadingTest, ANewShowingDuringOneRestartsItAndDropsTheEarlierDoneAction) {
    int first = 0, second = 0;
    UILoading::ShowLoading([&] { ++first; }, 1.0f, true);
    Seconds(0.8);
    UILoading::ShowLoading([&] { ++second; }, 1.0f, true);
    Seconds(0.8);
    // By now 1.6 seconds have passed since the first showing but 0.8 since the second. The next
    // 0.3 bring that to 1.1, past the duration, and just the second action runs.
    EXPECT_TRUE(loading->isLoading) << "the duration counts from the second showing";
    Seconds(0.3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(UILoadingTest, AHiddenScreenShowsAgainAfterItsFade) {
    UILoading::ShowLoading(nullptr, 5.0f, false);
    Seconds(0.5);
    HideAndSettle();
    ASSERT_FALSE(loading->gameObject()->activeSelf());
    UILoading::ShowLoading(nullptr, 5.0f, false);
    // The object is switched on within the call, but full alpha is checked half a second later,
    // once the fade-in has run.
    EXPECT_TRUE(loading->gameObject()->activeSelf());
    Seconds(0.5);
    EXPECT_FLOAT_EQ(loading->canvasGroup()->alpha(), 1.0f);
}

TEST_F(UILoadingTest, TheSpinnerTurnsAndTheHintChangesWhileLoading) {
    // A list of one makes the hint predictable whatever the draw.
    loading->tipTricks = {"only tip"};
    loading->status->setText("");
    UILoading::ShowLoading(nullptr, 10.0f, false);
    EXPECT_EQ(loading->status->text(), "only tip");
    // A marker text shows when the hint is written again: it is still there after 1 second and
    // gone after 3.1.
    loading->status->setText("stale");
    float before = loading->imageFill->transform()->localEulerAngles().z;
    Seconds(1.0);
    EXPECT_NE(loading->imageFill->transform()->localEulerAngles().z, before);
    EXPECT_EQ(loading->status->text(), "stale");
    Seconds(2.1);
    EXPECT_EQ(loading->status->text(), "only tip") << "a new hint every 3 s";
}

TEST_F(UILoadingTest, HintsComeFromTheListOrTheDefault) {
    // This refers to the screen's own list, so it is empty too once the list is cleared below.
    const auto& tips = loading->tipTricks;
    ASSERT_GE(tips.size(), 12u);
    for (int i = 0; i < 20; ++i) {
        std::string tip = UILoading::TipTrick();
        EXPECT_NE(std::find(tips.begin(), tips.end(), tip), tips.end()) << tip;
    }
    loading->tipTricks.clear();
    EXPECT_EQ(UILoading::TipTrick(), "Loading... please wait!");
}

using UILoadingMissingTest = testing_support::RuntimeTest;

TEST_F(UILoadingMissingTest, EveryOperationWithoutAScreenDoesNothing) {
    FlowGate::singleAction = 0;
    UILoading::PreLoading();
    // The callback fails the test if it ever runs, so the request must be dropped and not kept for
    // later.
    UILoading::ShowLoading([] { FAIL() << "no screen, no done action"; }, 1.0f, true);
    UILoading::HideLoading(true);
    // With no screen to hide, the gate stays as it was; HideLoading does not open it on its own.
    EXPECT_EQ(FlowGate::singleAction, 0);
    EXPECT_EQ(UILoading::TipTrick(), "Loading... please wait!");
}

}  // namespace
