/*
 * Checks the toast's life: a call shows the message, the sound and any vibration follow once the
 * entry has finished, and after a wait it hides itself unless told to stay. One toast is built per
 * test and reused, so each call has to replace the text, colour, wait and touch blocker left by
 * the one before.
 */
#include "game/ui/ui_toast.h"

#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/time.h"
#include "engine/ui/ui.h"
#include "screen_fixture.h"
#include "sound_probe.h"

using namespace flipline;

namespace {

class UIToastTest : public screen_test::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        screen_test::MakeSoundFX();
        toast = MakeToast(ui.root);
        // Gives the toast a frame to register itself as the instance and go inactive, which the
        // first test checks.
        Frames(1);
    }
    UIToast* toast = nullptr;
};

TEST_F(UIToastTest, TheBuiltToastIsReachableAndHidden) {
    EXPECT_EQ(UIToast::Instance(), toast);
    EXPECT_FALSE(toast->gameObject()->activeSelf());
}

TEST_F(UIToastTest, ANewNoticeRestartsTheWait) {
    toast->Toast("first");
    Seconds(2.0);
    toast->Toast("second");
    Seconds(2.0);
    EXPECT_TRUE(toast->isShow()) << "4 s after the first notice, 2 s after the second";
    EXPECT_EQ(toast->message->text(), "second");
    // The second notice is now 3.1 s old, so the default wait ends between 2 and 3.1 s after the
    // latest call.
    Seconds(1.1);
    EXPECT_FALSE(toast->isShow());
    Seconds(0.5);
    EXPECT_FALSE(toast->gameObject()->activeSelf());
}

TEST_F(UIToastTest, AnErrorBuzzesAndSoundsOnceItIsIn) {
    // The counter runs on across tests, so only the difference counts.
    int before = engine::Handheld::vibrationCount();
    toast->Toast("NOT ENOUGH MONEY!", false, ToastType::Error);
    Frames(2);
    EXPECT_EQ(engine::Handheld::vibrationCount(), before) << "not before the entry has finished";
    EXPECT_EQ(screen_test::Playing("soundError"), 0);
    Seconds(0.5);
    EXPECT_EQ(engine::Handheld::vibrationCount(), before + 1);
    EXPECT_EQ(screen_test::Playing("soundError"), 1);
    EXPECT_EQ(screen_test::Playing("soundNotice"), 0);
    EXPECT_EQ(toast->backGround->color(), toast->colorNegative);
}

TEST_F(UIToastTest, ANoticeSoundsWithoutBuzzing) {
    int before = engine::Handheld::vibrationCount();
    toast->Toast("New bike unlocked!", true, ToastType::Notice);
    Seconds(0.5);
    EXPECT_EQ(engine::Handheld::vibrationCount(), before);
    EXPECT_EQ(screen_test::Playing("soundNotice"), 1);
    EXPECT_EQ(toast->backGround->color(), toast->colorPositve);
}

TEST_F(UIToastTest, TheTouchBlockerFollowsTheRequestAndTheWaitIsGameTime) {
    toast->Toast("wait", true, ToastType::Notice, true, 1.0f, true);
    EXPECT_TRUE(toast->disableTouch->activeInHierarchy());
    engine::Time::setTimeScale(0.0f);
    // Frames go by with the clock stopped, so a wait of 1 s makes no progress however many there
    // are.
    Frames(180);
    EXPECT_TRUE(toast->isShow()) << "the wait stalls while the game is paused";
    engine::Time::setTimeScale(1.0f);
    Seconds(1.1);
    EXPECT_FALSE(toast->isShow());

    toast->Toast("no blocker");
    EXPECT_FALSE(toast->disableTouch->activeSelf());
}

TEST_F(UIToastTest, WithoutAutoHideItStaysUp) {
    toast->Toast("sticky", true, ToastType::Notice, false);
    // Twice the time after which a toast with the default settings has gone.
    Seconds(6.0);
    EXPECT_TRUE(toast->isShow());
}

}  // namespace
