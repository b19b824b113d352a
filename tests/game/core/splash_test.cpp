/*
 * Drives the splash panel and the start-up scene built around it by stepping frames, 60 to the
 * second, and reading the panel's public state. The panel tests build a bare panel on a canvas and
 * use the static ShowLoading and HideLoading, which find it through its shared instance. A show
 * request takes effect at the end of its frame, so a test runs a frame before it expects the panel
 * up. The sequence tests register small scenes, load the splash scene and check which scene ends
 * up active and whether the panel went down.
 */
#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "engine/ui/ui.h"
#include "game/art/art_library.h"
#include "game/core/splash_loading.h"
#include "game/core/splash_scene.h"
#include "game/core/startup_builders.h"
#include "support/runtime_fixture.h"

using namespace flipline;
using engine::SceneManager;

namespace {

class SplashPanelTest : public testing_support::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::Screen::SetSize(1920, 1080);
        auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        panel = MakeSplashPanel(canvas->transform());
        // One frame lets the new objects go through their first update before a test sends a
        // request.
        Frames(1);
    }
    // Adding 0.5 rounds to the nearest frame, so a product that falls just under a whole number
    // does not lose one: 1.8 seconds are 108 frames.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    bool Up() const { return panel->content->activeSelf(); }
    float Alpha() const { return panel->canvasGroup->alpha(); }
    SplashLoading* panel = nullptr;
};

TEST_F(SplashPanelTest, ShowsAfterTheFrameFadesInAndHidesItself) {
    ASSERT_EQ(SplashLoading::instance(), panel);
    EXPECT_FALSE(Up());
    SplashLoading::ShowLoading("Init data, please wait...!", 1.0f, true);
    EXPECT_FALSE(Up()) << "shown at the end of the frame";
    Frames(1);
    EXPECT_TRUE(Up());
    EXPECT_TRUE(panel->isLoading);
    EXPECT_EQ(panel->message->text(), "Init data, please wait...!");
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    // With the frames before it this makes about 1.3 seconds: the full second asked for plus time
    // for the fade-out.
    Seconds(0.8);
    EXPECT_FALSE(Up());
    EXPECT_FALSE(panel->isLoading);
    EXPECT_FLOAT_EQ(panel->loadingImage->fillAmount(), 0.0f) << "the bar is emptied for next time";
    EXPECT_FALSE(panel->background->sprite()) << "the full-screen picture is let go while down";
    EXPECT_FALSE(ArtLibrary::Current().IsPainted("splash_bg"));

    SplashLoading::ShowLoading("Waiting for the advertisement", 1.0f, true);
    Frames(1);
    EXPECT_EQ(panel->background->sprite(), ArtLibrary::Current().Get("splash_bg"))
        << "and painted again for the next showing";
}

TEST_F(SplashPanelTest, ASecondShowKeepsTheMessageAndRestartsTheCountdown) {
    SplashLoading::ShowLoading("first", 5.0f, true);
    Seconds(1.0);
    SplashLoading::ShowLoading("second", 2.0f, true);
    // The field takes the new duration at the moment of the request, so it holds the time left and
    // not the time gone by.
    EXPECT_FLOAT_EQ(panel->elapsedTime, 2.0f);
    // The first request alone would keep the panel up for 5 seconds. It is still up 1.8 seconds
    // after the second request and down at 2.3, about 3.3 after the first, so the second countdown
    // is the one that counts.
    Seconds(1.8);
    EXPECT_TRUE(Up());
    EXPECT_EQ(panel->message->text(), "first");
    Seconds(0.5);
    EXPECT_FALSE(Up()) << "hidden about 2 s after the second request";
}

TEST_F(SplashPanelTest, TheBarIsFullAfterAboutTwoThirdsOfTheTime) {
    const float duration = 3.0f;
    SplashLoading::ShowLoading("x", duration, false);
    Frames(2);
    int frames = 0;
    // The cap of 600 frames, 10 seconds, turns a bar that never fills into a failed check instead
    // of an endless loop.
    while (panel->loadingImage->fillAmount() < 0.999f && frames < 600) {
        Frames(1);
        ++frames;
    }
    float fullAt = float(frames) / 60.0f;
    // For 3 seconds the bar is expected full after about 1.9, or 114 frames; the tolerance is 0.09
    // seconds, some 5 frames either way.
    EXPECT_NEAR(fullAt / duration, 0.632f, 0.03f);
    Seconds(duration);
    EXPECT_TRUE(Up()) << "without auto-hide it stays up";
    EXPECT_FLOAT_EQ(panel->loadingImage->fillAmount(), 1.0f);
    SplashLoading::HideLoading();
    Seconds(0.3);
    EXPECT_FALSE(Up());
}

TEST_F(SplashPanelTest, HidingWhileHiddenDoesNothingAndHidingCancelsAPendingShow) {
    engine::LogCapture log;
    SplashLoading::HideLoading();
    Seconds(0.5);
    EXPECT_FALSE(Up());
    EXPECT_FALSE(panel->isLoading);
    // Hiding a panel that is already down is a normal request, unlike one made with no panel at
    // all, which is logged.
    EXPECT_TRUE(log.lines().empty());

    SplashLoading::ShowLoading("never", 2.0f, true);
    SplashLoading::HideLoading();  // before the end of the frame
    Seconds(0.5);
    EXPECT_FALSE(Up());
}

TEST_F(SplashPanelTest, TheFadesRunWhileTheGameIsPaused) {
    // A time scale of 0 stops scaled time, so the fade can reach full alpha here just by running
    // on unscaled time.
    engine::Time::setTimeScale(0.0f);
    SplashLoading::ShowLoading("paused", 4.0f, false);
    Frames(30);
    EXPECT_TRUE(Up());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

using SplashWithoutPanelTest = testing_support::RuntimeTest;

TEST_F(SplashWithoutPanelTest, RequestsWithoutAPanelAreLogged) {
    engine::LogCapture log;
    SplashLoading::ShowLoading("x", 1.0f, true);
    SplashLoading::HideLoading();
    // Each of the two calls adds one line, and neither touches a missing panel.
    EXPECT_EQ(log.Count("AdsToast NULL"), 2u);
}

class SplashSequenceTest : public testing_support::RuntimeTest {
  protected:
    void Register(const std::string& loadSceneName) {
        engine::Screen::SetSize(1920, 1080);
        // The order of registration gives the scene indices: Splash is 0, Main 1 and Other 2. The
        // name is captured by value because the builder runs after this call's argument may be
        // gone.
        SceneManager::RegisterScene(
            "Splash", [loadSceneName](engine::Scene) { MakeSplashScene(loadSceneName); });
        // The Managers object marks that this scene's builder really ran.
        SceneManager::RegisterScene("Main",
                                    [](engine::Scene) { engine::GameObject::Create("Managers"); });
        SceneManager::RegisterScene("Other", [](engine::Scene) {});
        ASSERT_TRUE(SceneManager::LoadScene("Splash"));
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(SplashSequenceTest, WithoutANameTheSceneAtIndexOneIsLoadedAndMadeActive) {
    Register("");
    Frames(3);
    SplashLoading* panel = SplashLoading::instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->content->activeSelf());
    EXPECT_EQ(panel->message->text(), SplashScene::kMessage);
    Seconds(3.0);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
    EXPECT_EQ(SceneManager::sceneCount(), 1) << "the splash scene was replaced";
    EXPECT_NE(engine::GameObject::Find("Managers"), nullptr);
    // The search finds live objects, so equality shows that the shared instance still points at
    // the surviving object.
    EXPECT_EQ(SplashScene::Instance(), engine::FindObjectOfType<SplashScene>())
        << "the splash object survives the load";
    EXPECT_FALSE(panel->content->activeSelf()) << "the panel is hidden once the scene is in";
}

TEST_F(SplashSequenceTest, ANamedSceneIsLoadedByName) {
    Register("Other");
    Seconds(3.0);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Other");
}

TEST_F(SplashSequenceTest, AnUnknownSceneIsRefusedAndThePanelStaysUp) {
    engine::LogCapture log;
    Register("NoSuchScene");
    Seconds(3.0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, SplashScene::kRefused));
    // The refusal leaves the splash scene active, and with no new scene in place nothing takes the
    // panel down.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Splash");
    EXPECT_TRUE(SplashLoading::instance()->content->activeSelf());
    EXPECT_TRUE(SplashLoading::instance()->isLoading);
}

}  // namespace
