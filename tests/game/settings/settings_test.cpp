// Graphics quality and the debug mode on the real game: the first run's pick from the
// machine's memory, the stored level afterwards, the options' arrows, and the version label's
// taps that switch the debug panel with its unlock and gold buttons.
#include <gtest/gtest.h>

#include "../garage/garage_fixture.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/ui/ui.h"
#include "game/data/version_info.h"
#include "game/settings/debug_manager.h"
#include "game/settings/quality_manager.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_pause.h"

namespace {

using engine::RuntimePlatform;
using flipline::Quality;
using flipline::QualityManager;

// Rows sit on both sides of the limits. On Android a limit must be exceeded: 3072 MB gives Normal
// and 3073 High, 2048 Low and 2049 Normal. On LinuxPlayer reaching it is enough: 4096 gives High
// and 4095 Normal, 2048 Normal and 2047 Low. Graphics memory can hold the level down by itself:
// 8000 MB with 200 MB of graphics memory is still Low on Android.
TEST(QualityPick, FollowsTheDevicesMemory) {
    struct Case {
        RuntimePlatform platform;
        int system, graphics;
        Quality expected;
    } cases[] = {
        {RuntimePlatform::Android, 3072, 512, Quality::Normal},  // 3072 is not above 3072
        {RuntimePlatform::Android, 3073, 512, Quality::High},
        {RuntimePlatform::Android, 6000, 768, Quality::High},
        {RuntimePlatform::Android, 4097, 1024, Quality::High},
        {RuntimePlatform::Android, 2049, 256, Quality::Normal},
        {RuntimePlatform::Android, 2048, 256, Quality::Low},
        {RuntimePlatform::Android, 8000, 200, Quality::Low},
        {RuntimePlatform::LinuxPlayer, 8192, 1024, Quality::High},
        {RuntimePlatform::LinuxPlayer, 4096, 512, Quality::High},
        {RuntimePlatform::LinuxPlayer, 4095, 2048, Quality::Normal},
        {RuntimePlatform::LinuxPlayer, 2048, 256, Quality::Normal},
        {RuntimePlatform::LinuxPlayer, 2047, 4096, Quality::Low},
        {RuntimePlatform::LinuxPlayer, 65536, 24576, Quality::High},  // Ultra is never picked
    };
    for (const Case& c : cases)
        EXPECT_EQ(QualityManager::QualityFor(c.platform, c.system, c.graphics), c.expected)
            << c.system << " MB, " << c.graphics << " MB";
}

class SettingsTest : public garage_test::GarageGameTest {
  protected:
    // Needs a started game, because the UIManager instance is used without a null check. The
    // thirty frames give the screen time to come up before a test presses its buttons.
    flipline::UIPause* Options() {
        flipline::UIManager::Instance()->ShowSetting(false);
        Frames(30);
        return engine::FindObjectOfType<flipline::UIPause>(true);
    }
};

TEST_F(SettingsTest, TheFirstRunPicksALevelAndLaterRunsKeepTheStoredOne) {
    ASSERT_TRUE(StartReturning());
    // The expected level is worked out from what this machine reports, so the test holds on any
    // hardware; whether the rule itself is right is the table's job above.
    Quality picked = QualityManager::QualityFor(engine::Application::platform(),
                                                engine::SystemInfo::systemMemorySize(),
                                                engine::SystemInfo::graphicsMemorySize());
    EXPECT_EQ(QualityManager::GetQuality(), picked);
    // The default of -1 is no level, so a key that was not written fails here instead of passing
    // as Low, which is 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(QualityManager::kSettingKey, -1), int(picked));
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), int(picked));

    // 7 lies past the last level and has to come out as Ultra; 0 and 1 are applied as they stand.
    struct Stored {
        int value;
        Quality applied;
    } stored[] = {{0, Quality::Low}, {7, Quality::Ultra}, {1, Quality::Normal}};
    for (const Stored& s : stored) {
        // The order matters: the value must be in the preferences before the game starts, since
        // the start-up is what reads and applies it.
        Restart();
        engine::PlayerPrefs::SetInt(QualityManager::kSettingKey, s.value);
        engine::PlayerPrefs::Save();
        ASSERT_TRUE(StartReturning());
        EXPECT_EQ(QualityManager::GetQuality(), s.applied) << s.value;
        // The engine's own table supplies the expected values, so retuning a level does not break
        // this test, but a level that is chosen and not applied does.
        const engine::QualityLevel& level =
            engine::QualitySettings::levels()[size_t(QualityManager::QualityInt())];
        EXPECT_FLOAT_EQ(engine::QualitySettings::resolutionScalingFixedDPIFactor(),
                        level.resolutionScalingFixedDPIFactor);
        EXPECT_EQ(engine::QualitySettings::antiAliasing(), level.antiAliasing);
        EXPECT_FLOAT_EQ(engine::QualitySettings::particleScale(), level.particleScale);
        // The key must agree with the level in force, so a stored 7 may not stay behind after
        // Ultra was applied for it.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(QualityManager::kSettingKey),
                  QualityManager::QualityInt());
    }
}

TEST_F(SettingsTest, TheGraphicsArrowsStepThroughTheLevelsAndStopAtTheEnds) {
    // Stored before the start so that the steps begin at High, whatever this machine would have
    // been given.
    engine::PlayerPrefs::SetInt(QualityManager::kSettingKey, 2);
    ASSERT_TRUE(StartReturning());
    flipline::UIPause* pause = Options();
    std::vector<Quality> heard;
    // Added after the start, so the list holds just the changes made below. The callback keeps a
    // reference to a local and the event is reached without an object, hence the Remove at the end
    // of the test.
    auto id = QualityManager::OnQualityChanged().Add([&](Quality q) { heard.push_back(q); });
    EXPECT_EQ(pause->qualityLabel->text(), "HIGH");
    pause->qualityNext->Press();
    EXPECT_EQ(QualityManager::GetQuality(), Quality::Ultra);
    EXPECT_EQ(pause->qualityLabel->text(), "ULTRA");
    EXPECT_FALSE(pause->qualityNext->interactable());
    // Opened after the step to Ultra, so its log lines are not counted and 0 speaks for the
    // refused Next alone.
    engine::LogCapture log;
    QualityManager::instance()->Next();  // at Ultra already: nothing changes
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(log.Count("ResolutionScalingFixedDPIFactor"), 0u);
    // Three presses lead from Ultra to Low. The two spare rounds find the arrow switched off and
    // press nothing, as a player could not either.
    for (int i = 0; i < 5; ++i)
        if (pause->qualityPrev->interactable()) pause->qualityPrev->Press();
    EXPECT_EQ(QualityManager::GetQuality(), Quality::Low);
    EXPECT_EQ(pause->qualityLabel->text(), "LOW");
    EXPECT_FALSE(pause->qualityPrev->interactable());
    // One entry for each real change, in order: the Next at Ultra left no second Ultra, and no Low
    // is repeated at the bottom.
    EXPECT_EQ(heard,
              (std::vector<Quality>{Quality::Ultra, Quality::High, Quality::Normal, Quality::Low}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(QualityManager::kSettingKey), 0);
    EXPECT_FLOAT_EQ(engine::QualitySettings::resolutionScalingFixedDPIFactor(), 0.5f);
    QualityManager::OnQualityChanged().Remove(id);
}

TEST_F(SettingsTest, TheTenthTapOnTheVersionTurnsDebugOnAndTheEleventhOff) {
    ASSERT_TRUE(StartReturning());
    flipline::DebugManager* debug = flipline::DebugManager::Instance();
    ASSERT_NE(debug, nullptr);
    EXPECT_FALSE(debug->IsOn()) << "switched off at start-up";
    EXPECT_FALSE(debug->homeUI->activeSelf());
    flipline::UIPause* pause = Options();
    ASSERT_NE(pause->version.get(), nullptr);
    EXPECT_EQ(pause->version->text(), "VERSION " + engine::Application::version() + " [1]");
    auto tap = [&] { pause->version->button->Press(); };
    // Nine taps stop one short of the switch, so a count that survived hiding the screen would
    // turn debug on at the first tap after it.
    for (int i = 0; i < 9; ++i)
        tap();
    EXPECT_EQ(debug->Count(), 9);
    // Hidden and shown again: the count starts over.
    pause->gameObject()->SetActive(false);
    pause->gameObject()->SetActive(true);
    EXPECT_EQ(debug->Count(), 0);
    engine::LogCapture log;
    for (int i = 0; i < 10; ++i)
        tap();
    EXPECT_TRUE(debug->IsOn());
    EXPECT_TRUE(debug->homeUI->activeSelf());
    EXPECT_TRUE(log.Contains("Debug Modse is True"));
    EXPECT_EQ(Toast(), "Debug mode is ON");
    // While debug is on a single tap ends it, and the count is back at 0 instead of standing at
    // eleven.
    tap();
    EXPECT_FALSE(debug->IsOn());
    EXPECT_EQ(debug->Count(), 0);
    EXPECT_FALSE(debug->homeUI->activeSelf());
    EXPECT_TRUE(log.Contains("Debug Modse is False"));
}

TEST_F(SettingsTest, TheDebugPanelGivesGoldUnlocksAllAndHides) {
    ASSERT_TRUE(StartReturning());
    flipline::DebugManager* debug = flipline::DebugManager::Instance();
    // Switched on directly; the way there through the taps is tested above.
    debug->SetOn(true);
    int gold = dm()->gameData().softCurrency;
    debug->addGold->Press();
    EXPECT_EQ(dm()->gameData().softCurrency, gold + 100000);
    // Read from the file with no frame in between, so the press itself has to save.
    EXPECT_EQ(OnDisk().softCurrency, gold + 100000);
    debug->unlockAll->Press();
    // 12 is a floor and not a fixed result: a record that is already at 18 keeps its level, as the
    // next test shows.
    EXPECT_EQ(OnDisk().playerLevel, 12);
    for (const auto& bike : dm()->bikeDatas.listBike)
        EXPECT_TRUE(bike.isOwner);
    // Hiding works through the group's alpha and leaves the objects active. Were the panel
    // deactivated, this same button could not be pressed again to bring it back.
    debug->hideUI->Press();
    EXPECT_FLOAT_EQ(debug->canvasGroup->alpha(), 0.0f);
    EXPECT_TRUE(debug->hideUI->gameObject()->activeInHierarchy()) << "HIDE stays to bring it back";
    debug->hideUI->Press();
    EXPECT_FLOAT_EQ(debug->canvasGroup->alpha(), 1.0f);
}

TEST_F(SettingsTest, UnlockAllNeverTakesAPlayerWhoIsFurtherOnBack) {
    flipline::GameData g = ReturningPlayer();
    // Both values lie above the 12 that unlocking gives, so a plain assignment in UnlockAll would
    // show up as a loss here.
    g.playerLevel = 18;
    g.currentLevelIndex = 17;
    ASSERT_TRUE(StartFrom(g));
    dm()->UnlockAll();
    EXPECT_EQ(dm()->gameData().playerLevel, 18);
    EXPECT_EQ(dm()->gameData().currentLevelIndex, 17);
    EXPECT_EQ(OnDisk().playerLevel, 18);
    for (const auto& level : dm()->levelDatas.listLevel)
        EXPECT_TRUE(level.isOwner);
}

}  // namespace
