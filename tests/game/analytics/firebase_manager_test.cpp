/*
 * Runs the manager's start against a local JSON file that plays the remote configuration, and
 * checks what reaches the game's tuning record, the statuses, the log and the sent events. A
 * typical test writes the file, makes the manager, calls InitFirebase and then runs frames until a
 * status or log line shows the outcome. Order matters: the file, its path and the starting tuning
 * values must be in place before InitFirebase. The statuses are read through static calls and the
 * configuration service is shared, so a test that needs a second start goes through Restart().
 */
#include "game/analytics/firebase_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>

#include "analytics_test_support.h"
#include "engine/dispatcher.h"
#include "engine/files.h"
#include "engine/log.h"
#include "game/analytics/firebase_logger.h"

using flipline::FirebaseLogger;
using flipline::FirebaseManager;
using flipline::FirebaseStatus;
using flipline::GameConfig;
using Texts = std::vector<std::string>;

namespace {

// Every tuning field, to compare whole records.
std::string Fields(const GameConfig& c) {
    // The first six values are joined without a separator, which stays unambiguous while each
    // prints as a single digit. Floating-point values print with six decimals, so 0.03f becomes
    // "0.030000" and smaller differences go unseen. A new GameConfig field must be added here by
    // hand, or the whole-record comparisons will not notice it.
    return std::to_string(c.UseAdmobInter) + std::to_string(c.UseAdmobReward) +
           std::to_string(c.UseAdmobBanner) + std::to_string(c.UseAdverty) +
           std::to_string(c.ShowInter) + std::to_string(c.UseInterSplash) + " " +
           std::to_string(c.TimeLoadNative) + " " + std::to_string(c.BannerSizeScale) + " " +
           std::to_string(c.upgradeScaleValue) + " " + std::to_string(c.DurationBetweenAds) + " " +
           std::to_string(c.TimeFirstInter) + " " + std::to_string(c.levelToShowRate) + " " +
           std::to_string(c.BonusRate) + " " + std::to_string(c.LogLevelDetail);
}

class FirebaseManagerTest : public analytics_test::AnalyticsRun {
  protected:
    void SetUp() override {
        AnalyticsRun::SetUp();
        data = MakeDataManager();
    }
    // The temporary stream is destroyed at the end of the statement, so the text is flushed and
    // closed before the fetch can read it. Truncation replaces whatever an earlier call wrote.
    void Remote(const std::string& json) {
        std::ofstream(engine::files::Join(dataDir, "remote_config.json"), std::ios::trunc) << json;
    }
    // Settled means finished either way: an error status also ends the wait with true, so callers
    // still check which status they got.
    bool RemoteSettled() {
        return RunUntil(
            [] { return FirebaseManager::RemoteStatus() != FirebaseStatus::Initialing; });
    }
    GameConfig& tuning() { return data->gameConfig(); }

    // Null until SetUp. It is not refreshed after Restart(), so tests that restart must not use
    // tuning() afterwards.
    flipline::DataManager* data = nullptr;
};

TEST_F(FirebaseManagerTest, RemoteValuesFromTheFileReachGameConfig) {
    // Mixes quoted and bare numbers, since both forms have to be readable.
    Remote(R"({"DurationBetweenAds": "45", "BannerSizeScale": "0.5", "LogLevelDetail": "0",
               "upgradeScaleValue": 0.03})");
    FirebaseManager* m = MakeManager();
    int successes = 0;
    m->InitFirebase([&successes] { ++successes; });
    ASSERT_TRUE(RemoteSettled());
    EXPECT_EQ(FirebaseManager::RemoteStatus(), FirebaseStatus::Initialized);
    EXPECT_EQ(successes, 1);
    // Starts from a default record, so the comparison also proves that keys absent from the file
    // were left untouched.
    GameConfig expected;
    expected.DurationBetweenAds = 45.0f;
    expected.BannerSizeScale = 0.5f;
    expected.LogLevelDetail = 0;
    expected.upgradeScaleValue = 0.03f;
    EXPECT_EQ(Fields(tuning()), Fields(expected));

    // A limit of 0 stops every per-level event.
    FirebaseLogger::LevelStart(1, 1, 1);
    // Level 1 lies above the limit of 0, so its own event is missing, while Level_all_start is
    // sent regardless of the limit.
    EXPECT_EQ(NewEvents(), (Texts{"Remote_fetch_success()",
                                  R"(Level_all_start(mode_id="1", level_id="1", car_id="1"))"}));
}

TEST_F(FirebaseManagerTest, TheRemoteFileCanBeNamedOnTheManager) {
    std::string elsewhere = engine::files::Join(dataDir, "tuning/server.json");
    std::filesystem::create_directories(std::filesystem::path(elsewhere).parent_path());
    std::ofstream(elsewhere) << R"({"TimeFirstInter": 12})";
    // A decoy in the usual place: reading 99 instead of 12 would mean the path set on the manager
    // was ignored.
    Remote(R"({"TimeFirstInter": 99})");
    FirebaseManager* m = MakeManager();
    m->remoteConfigPath = elsewhere;
    m->InitFirebase();
    ASSERT_TRUE(RemoteSettled());
    EXPECT_EQ(tuning().TimeFirstInter, 12.0f);
}

TEST_F(FirebaseManagerTest, TheDefaultsAreTheValuesTheGameHoldsAtStart) {
    // Changed before InitFirebase because the values held at that moment become the service's
    // defaults. With no file to override them, 20 and false must come back unchanged.
    tuning().DurationBetweenAds = 20.0f;
    tuning().UseAdmobBanner = false;
    FirebaseManager* m = MakeManager();
    m->InitFirebase();
    ASSERT_TRUE(RemoteSettled());
    EXPECT_EQ(FirebaseManager::RemoteStatus(), FirebaseStatus::Initialized)
        << "no remote file: the defaults apply";
    EXPECT_EQ(tuning().DurationBetweenAds, 20.0f);
    EXPECT_FALSE(tuning().UseAdmobBanner);
    services::ConfigValue native = services::RemoteConfigService::Get().GetValue("TimeLoadNative");
    EXPECT_EQ(native.StringValue(), "15");
    EXPECT_EQ(native.source(), services::ValueSource::Default);
}

TEST_F(FirebaseManagerTest, TheValuesAreAppliedBetweenFramesOnTheMainThread) {
    Remote(R"({"DurationBetweenAds": 45})");
    FirebaseManager* m = MakeManager();
    m->InitFirebase();
    // Waits for analytics only. Waiting for the remote status would run the very frame whose
    // effect is examined below.
    ASSERT_TRUE(
        RunUntil([] { return FirebaseManager::AnalyticStatus() == FirebaseStatus::Initialized; }));
    // The fetch and activation finish on the service's thread while no frame runs...
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Polls without running frames, so the finished fetch can only queue its work on the
    // dispatcher. The deadline turns a fetch that never finishes into a failed assertion rather
    // than a hang.
    while (runtime->dispatcher().size() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(runtime->dispatcher().size(), 1u);
    // Gives a write from the service's thread time to show up before the field is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(tuning().DurationBetweenAds, 0.0f) << "written off the main thread";
    EXPECT_EQ(FirebaseManager::RemoteStatus(), FirebaseStatus::Initialing);
    // ...and the values land with the next frame.
    Frames(1);
    EXPECT_EQ(tuning().DurationBetweenAds, 45.0f);
    EXPECT_EQ(FirebaseManager::RemoteStatus(), FirebaseStatus::Initialized);
}

TEST_F(FirebaseManagerTest, AnUnreadableValueLeavesTheLaterKeysAndTheStatusAlone) {
    // "30.5" stops the run at this key, although the whole number "45" is accepted for it
    // elsewhere. UseAdmobInter has already been applied by then and is not rolled back, while
    // LogLevelDetail never receives its 3.
    Remote(R"({"UseAdmobInter": false, "DurationBetweenAds": "30.5", "LogLevelDetail": 3})");
    FirebaseManager* m = MakeManager();
    int successes = 0;
    engine::LogCapture log;
    m->InitFirebase([&successes] { ++successes; });
    // Waits on the log because the remote status stays at Initialing here, so RemoteSettled()
    // would never succeed.
    ASSERT_TRUE(RunUntil([&log] { return log.Contains("SetAllKeys stopped"); }));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception,
                             "[Firebase Remote] SetAllKeys stopped at \"DurationBetweenAds\""));
    Frames(2);
    EXPECT_FALSE(tuning().UseAdmobInter) << "applied before the bad key";
    EXPECT_EQ(tuning().DurationBetweenAds, 0.0f);
    EXPECT_EQ(tuning().LogLevelDetail, 10) << "after the bad key";
    EXPECT_EQ(FirebaseManager::RemoteStatus(), FirebaseStatus::Initialing);
    EXPECT_EQ(successes, 0);
}

TEST_F(FirebaseManagerTest, DebugLinesOfTheStartFollowTheSwitch) {
    for (bool debug : {false, true}) {
        // Each pass needs a fresh run, otherwise the analytics status left by the first would end
        // the second wait at once. The services are configured again after the restart.
        Restart();
        ConfigureServices(services::DependencyStatus::Available);
        engine::LogCapture log;
        FirebaseManager* m = MakeManager(debug);
        m->InitFirebase();
        ASSERT_TRUE(RunUntil(
            [] { return FirebaseManager::AnalyticStatus() == FirebaseStatus::Initialized; }));
        EXPECT_EQ(log.Contains("[Firebase] Init firebase successful"), debug);
        EXPECT_EQ(log.Contains("===[Firebase Log] Send event: Remote_fetch_success"), debug);
    }
}

TEST_F(FirebaseManagerTest, StatusesBelongToTheRunAndTheInstance) {
    EXPECT_EQ(FirebaseManager::Status(), FirebaseStatus::Faulted) << "no manager yet";
    // Without an instance this has no lasting effect: the manager made next starts as UnAvailable,
    // not Success.
    FirebaseManager::SetStatus(FirebaseStatus::Success);
    FirebaseManager* m = MakeManager();
    EXPECT_EQ(FirebaseManager::Status(), FirebaseStatus::UnAvailable);
    EXPECT_TRUE(m->gameObject()->dontDestroyOnLoad()) << "survives scene loads";
    FirebaseManager::SetStatus(FirebaseStatus::Checking);
    EXPECT_EQ(m->status, FirebaseStatus::Checking);
    m->InitFirebase();
    ASSERT_TRUE(
        RunUntil([] { return FirebaseManager::AnalyticStatus() == FirebaseStatus::Initialized; }));
    // Analytics had reached Initialized, so reading Initialing afterwards shows that the static
    // status was really reset.
    Restart();
    EXPECT_EQ(FirebaseManager::AnalyticStatus(), FirebaseStatus::Initialing);
    EXPECT_EQ(FirebaseManager::RemoteStatus(), FirebaseStatus::Initialing);
    EXPECT_EQ(FirebaseManager::Instance(), nullptr);
}

// A fetch that brings nothing: the tuning record keeps every default.
struct FailedFetch {
    // Becomes the test's name suffix, so it must be unique and contain only letters, digits or
    // underscores.
    const char* name;
    // Runs before the manager is made. It takes the directory as an argument because the cases are
    // built outside the fixture.
    std::function<void(const std::string& dataDir)> arrange;
    const char* logLine;  // written even with the debug switch off
};

class FailedFetchTest : public FirebaseManagerTest,
                        public ::testing::WithParamInterface<FailedFetch> {};

TEST_P(FailedFetchTest, KeepsEveryDefaultAndSaysWhy) {
    GetParam().arrange(dataDir);
    engine::LogCapture log;
    FirebaseManager* m = MakeManager();
    int successes = 0;
    m->InitFirebase([&successes] { ++successes; });
    ASSERT_TRUE(RemoteSettled());
    // All the cases end in this same status; only the log line tells the throttled one from the
    // others.
    EXPECT_EQ(FirebaseManager::RemoteStatus(), FirebaseStatus::UnkownError);
    EXPECT_TRUE(log.Contains(GetParam().logLine)) << GetParam().logLine;
    // Extra frames let any late work land before the record is compared with the defaults.
    Frames(3);
    EXPECT_EQ(Fields(tuning()), Fields(GameConfig{}));
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(FirebaseManager::AnalyticStatus(), FirebaseStatus::Initialized);
    EXPECT_EQ(NewEvents(), Texts{"Remote_fetch_success()"}) << "sent for the request";
}

void WriteRemote(const std::string& dataDir, const std::string& json) {
    std::ofstream(engine::files::Join(dataDir, "remote_config.json")) << json;
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, FailedFetchTest,
    ::testing::Values(FailedFetch{"Offline",
                                  [](const std::string& dir) {
                                      // The file is valid on purpose: if the fetch went through,
                                      // 45 would appear in the record and fail the comparison.
                                      WriteRemote(dir, R"({"DurationBetweenAds": 45})");
                                      engine::Application::setInternetReachable(false);
                                  },
                                  "[Firebase Remote] Fetch failed for unknown reason"},
                      FailedFetch{"DamagedFile",
                                  [](const std::string& dir) {
                                      // The JSON breaks off after the colon, so it cannot be
                                      // parsed.
                                      WriteRemote(dir, R"({"DurationBetweenAds": )");
                                  },
                                  "[Firebase Remote] Fetch failed for unknown reason"},
                      FailedFetch{"Throttled",
                                  [](const std::string& dir) {
                                      WriteRemote(dir, R"({"DurationBetweenAds": 45})");
                                      services::RemoteConfigService::Options o;
                                      o.minLatency = o.maxLatency = std::chrono::milliseconds(0);
                                      // One fetch is allowed. The one below uses it up, and
                                      // waiting for it ensures that the manager's own request is
                                      // the second and gets refused.
                                      o.throttleLimit = 1;
                                      auto& config = services::RemoteConfigService::Get();
                                      config.Configure(o);
                                      // Uses the quota without applying anything.
                                      config.FetchAsync(std::chrono::seconds(0)).Wait();
                                  },
                                  "[Firebase Remote] Fetch throttled until 2"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
