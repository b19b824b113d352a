/*
 * Drives the remote configuration service against a JSON file that plays the server and a clock
 * that the tests move by hand. Values pass through two steps: a fetch reads the file, and an
 * activation puts the fetched values in front of the defaults for GetValue. The fixture configures
 * the singleton with a fixed latency and its own clock before each test, and tests needing other
 * options configure it again. Around that path the tests check quota, caching, damaged input,
 * threads and shutdown.
 */
#include "services/remote_config_service.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/log.h"
#include "file_helpers.h"
#include "support/runtime_fixture.h"

using namespace services;
using namespace std::chrono_literals;
using engine::LogCapture;
using engine::LogLevel;

namespace {

class RemoteConfigTest : public testing_support::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // 50 years of 365 days after the clock's epoch. From here time moves through Advance
        // alone, so quota and cache results do not depend on how fast the test runs.
        clockNow = ConfigClock::time_point(std::chrono::hours(24 * 365 * 50));
        Configure();
    }

    // Overwrites the latency and clock in the given options. Equal minimum and maximum make the
    // delay exact. The latency field is read here, so a test that changes it must call Configure
    // again.
    RemoteConfigService& Configure(RemoteConfigService::Options options = {}) {
        options.minLatency = options.maxLatency = latency;
        options.now = [this] { return Now(); };
        RemoteConfigService& s = RemoteConfigService::Get();
        s.Configure(std::move(options));
        return s;
    }
    RemoteConfigService& config() { return RemoteConfigService::Get(); }

    // Locked because the service may ask for the time on a worker thread while the test advances
    // it.
    ConfigClock::time_point Now() {
        std::lock_guard lock(clockMutex);
        return clockNow;
    }
    void Advance(ConfigClock::duration d) {
        std::lock_guard lock(clockMutex);
        clockNow += d;
    }

    std::string SourceFile() const { return engine::files::Join(dataDir, "remote_config.json"); }
    void Remote(const std::string& json) { services_test::WriteFile(SourceFile(), json); }

    template <class T>
    static T Await(const Task<T>& task) {
        // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and do
        // not compile in a function that returns one.
        EXPECT_TRUE(task.Wait()) << "the task never completed";
        return task.Result();
    }
    // The default lifetime of zero bypasses the cache, so a plain Fetch() reads the file again and
    // uses up quota.
    FetchResult Fetch(std::chrono::seconds cache = 0s) { return Await(config().FetchAsync(cache)); }
    // The result says whether the active values changed, not whether the call worked; false is the
    // normal answer when nothing new was fetched.
    bool Activate() { return Await(config().ActivateAsync()); }
    void Defaults(const ConfigDefaults& d) { config().SetDefaultsAsync(d).Wait(); }

    std::chrono::milliseconds latency{0};
    std::mutex clockMutex;
    ConfigClock::time_point clockNow;
};

TEST_F(RemoteConfigTest, WithNoFileTheFetchSucceedsAndTheDefaultsStand) {
    config().SetDefaultsAsync({{"bike_speed", 15.0}, {"revives", true}, {"title", "Flipline"}});
    EXPECT_EQ(config().GetValue("bike_speed").source(), ValueSource::Default)
        << "defaults apply without waiting for the task";
    EXPECT_EQ(config().info().lastFetchStatus, LastFetchStatus::NoFetchYet);

    // A missing file counts as a server with no values, so the fetch succeeds. An existing but
    // empty file is a failure, as the damaged-file test shows.
    FetchResult r = Fetch();
    EXPECT_TRUE(r.succeeded);
    EXPECT_FALSE(Activate()) << "nothing fetched, nothing changed";
    ConfigValue speed = config().GetValue("bike_speed");
    EXPECT_EQ(speed.source(), ValueSource::Default);
    EXPECT_EQ(speed.LongValue(), 15);
    EXPECT_EQ(speed.DoubleValue(), 15.0);
    EXPECT_TRUE(config().GetValue("revives").BooleanValue());
    EXPECT_EQ(config().GetValue("title").StringValue(), "Flipline");
    EXPECT_EQ(config().GetValue("missing").source(), ValueSource::Static);
    EXPECT_EQ(config().info().lastFetchStatus, LastFetchStatus::Success);
}

TEST_F(RemoteConfigTest, RemoteValuesOverrideOnlyOnceActivated) {
    Defaults({{"bike_speed", 15.0}, {"gravity", 10}});
    // Mixes JSON numbers, a string and a boolean; all are kept as text, so "0.03" in quotes still
    // reads as a real and 15.0 becomes "15".
    Remote(R"({"bike_speed": 30.5, "bonus": "0.03", "levels": 45, "whole_real": 15.0,
               "night": true})");
    ASSERT_TRUE(Fetch().succeeded);
    EXPECT_EQ(config().GetValue("bike_speed").StringValue(), "15") << "fetched is not active";
    EXPECT_EQ(config().GetValue("levels").source(), ValueSource::Static);

    EXPECT_TRUE(Activate());
    ConfigValue speed = config().GetValue("bike_speed");
    EXPECT_EQ(speed.source(), ValueSource::Remote);
    EXPECT_EQ(speed.DoubleValue(), 30.5);
    EXPECT_THROW(speed.LongValue(), ConversionError);
    EXPECT_EQ(config().GetValue("levels").LongValue(), 45);
    EXPECT_EQ(config().GetValue("bonus").DoubleValue(), 0.03);
    EXPECT_EQ(config().GetValue("whole_real").StringValue(), "15");
    EXPECT_EQ(config().GetValue("night").StringValue(), "true");
    EXPECT_EQ(config().GetValue("gravity").source(), ValueSource::Default);
    // The sorted union of defaults and active remote values: gravity exists just as a default, and
    // bike_speed is in both but listed once.
    EXPECT_EQ(config().Keys(), (std::vector<std::string>{"bike_speed", "bonus", "gravity", "levels",
                                                         "night", "whole_real"}));
    EXPECT_FALSE(Activate()) << "the same values again change nothing";

    // A key the server stops sending falls back to its default.
    Remote(R"({"levels": 45, "bonus": "0.03", "whole_real": 15, "night": true})");
    ASSERT_TRUE(Fetch().succeeded);
    EXPECT_TRUE(Activate());
    EXPECT_EQ(config().GetValue("bike_speed").source(), ValueSource::Default);
}

TEST_F(RemoteConfigTest, OfflineFetchesFailWithErrorKeepTheValuesAndUseNoQuota) {
    RemoteConfigService::Options options;
    // With a quota of one, a single offline attempt that was counted would make the online fetch
    // at the end fail as throttled.
    options.throttleLimit = 1;
    Configure(options);
    Defaults({{"bike_speed", 15.0}});
    Remote(R"({"bike_speed": 20})");
    engine::Application::setInternetReachable(false);
    for (int i = 0; i < 3; ++i) {
        FetchResult r = Fetch();
        EXPECT_FALSE(r.succeeded);
        EXPECT_EQ(r.failureReason, FetchFailureReason::Error);
    }
    EXPECT_FALSE(Activate());
    EXPECT_EQ(config().GetValue("bike_speed").StringValue(), "15");
    ConfigInfo info = config().info();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(info.lastFailureReason, FetchFailureReason::Error);

    engine::Application::setInternetReachable(true);
    ASSERT_TRUE(Fetch().succeeded) << "offline attempts never reached the server";
    EXPECT_TRUE(Activate());
    EXPECT_EQ(config().GetValue("bike_speed").LongValue(), 20);
}

TEST_F(RemoteConfigTest, TooManyFetchesInTheWindowAreThrottledUntilItPasses) {
    RemoteConfigService::Options options;
    options.throttleLimit = 3;
    options.throttleWindow = 1h;
    Configure(options);
    const auto start = Now();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Fetch().succeeded) << i;
        Advance(10min);
    }
    FetchResult r = Fetch();
    EXPECT_FALSE(r.succeeded);
    EXPECT_EQ(r.failureReason, FetchFailureReason::Throttled);
    // The refusal ends when the oldest counted fetch, made at the start, leaves the one-hour
    // window. The fetches were at 0, 10 and 20 minutes, and the clock now stands at 30.
    EXPECT_EQ(r.throttledEndTime, start + 1h);
    EXPECT_EQ(config().info().throttledEndTime, start + 1h);
    EXPECT_EQ(config().info().lastFailureReason, FetchFailureReason::Throttled);

    // Moves 29 min 59 s, from 30:00 to 59:59. Now() is evaluated before Advance takes the lock;
    // calling it inside would lock the same mutex twice.
    Advance(start + 1h - 1s - Now());
    EXPECT_EQ(Fetch().failureReason, FetchFailureReason::Throttled) << "a second early";
    Advance(1s);
    // At exactly 60:00 the first fetch no longer counts. The refused attempts at 30:00 and 59:59
    // must not count either, or the window would still be full.
    EXPECT_TRUE(Fetch().succeeded) << "the first fetch left the window";
    // The window now holds the fetches at 10, 20 and 60 minutes, which is three again.
    EXPECT_EQ(Fetch().failureReason, FetchFailureReason::Throttled) << "the quota is full again";
}

TEST_F(RemoteConfigTest, AFetchWithinTheCacheLifetimeAnswersFromTheCache) {
    RemoteConfigService::Options options;
    options.throttleLimit = 1;
    Configure(options);
    Remote(R"({"bike_speed": 20})");
    FetchResult first = Fetch(10min);
    ASSERT_TRUE(first.succeeded);
    EXPECT_FALSE(first.fromCache);
    EXPECT_TRUE(Activate());

    Remote(R"({"bike_speed": 25})");
    Advance(9min);
    // The stored answer is 9 minutes old and the caller accepts 10, so the new 25 in the file is
    // not seen.
    FetchResult cached = Fetch(10min);
    EXPECT_TRUE(cached.succeeded);
    EXPECT_TRUE(cached.fromCache) << "also proves no quota was used: the limit is 1";
    EXPECT_FALSE(Activate());
    EXPECT_EQ(config().GetValue("bike_speed").LongValue(), 20);

    EXPECT_FALSE(Fetch(0s).succeeded) << "a zero lifetime asks the server (and hits the quota)";
    // Makes the stored answer older than ten minutes and also lets the one counted fetch leave the
    // quota window.
    Advance(2h);
    FetchResult fresh = Fetch(10min);
    ASSERT_TRUE(fresh.succeeded);
    EXPECT_FALSE(fresh.fromCache);
    EXPECT_TRUE(Activate());
    EXPECT_EQ(config().GetValue("bike_speed").LongValue(), 25);

    // The quota was just used up by the fresh fetch, yet the reason is Invalid and not Throttled,
    // so the lifetime is checked first.
    EXPECT_EQ(Fetch(-1s).failureReason, FetchFailureReason::Invalid);
}

TEST_F(RemoteConfigTest, ADamagedFileFailsTheFetchWithOneWarningAndKeepsTheValues) {
    Remote(R"({"bike_speed": 20})");
    ASSERT_TRUE(Fetch().succeeded);
    ASSERT_TRUE(Activate());
    // Besides broken JSON, this covers a top level that is not an object and values that have no
    // text form: null, an object and a list. One such value fails the whole fetch.
    const std::string damaged[] = {
        "{ not json",       R"([1, 2])", R"({"bike_speed": null})", R"({"bike_speed": {"a": 1}})",
        R"({"list": [1]})", "",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        Remote(text);
        // Created anew for each text, so the count of one applies to that fetch alone.
        LogCapture log;
        FetchResult r = Fetch();
        EXPECT_FALSE(r.succeeded);
        EXPECT_EQ(r.failureReason, FetchFailureReason::Error);
        EXPECT_EQ(log.Count(SourceFile()), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, SourceFile()));
        EXPECT_FALSE(Activate()) << "the last good values are still the fetched ones";
        EXPECT_EQ(config().GetValue("bike_speed").LongValue(), 20);
        Advance(1h);  // stay clear of the quota
    }
}

TEST_F(RemoteConfigTest, TheGivenSourceFileIsUsedInsteadOfTheDataFolder) {
    std::string elsewhere = engine::files::Join(dataDir, "other/values.json");
    // Different numbers in the two files, 33 and 20, show which one was read.
    services_test::WriteFile(elsewhere, R"({"bike_speed": 33})");
    Remote(R"({"bike_speed": 20})");
    RemoteConfigService::Options options;
    options.sourcePath = elsewhere;
    Configure(options);
    ASSERT_TRUE(Fetch().succeeded);
    ASSERT_TRUE(Activate());
    EXPECT_EQ(config().GetValue("bike_speed").LongValue(), 33);
}

TEST_F(RemoteConfigTest, AnswersComeFromAWorkerThreadAfterTheLatency) {
    // Set before Configure, which copies it into the options; the call in SetUp still used zero.
    latency = 200ms;
    Configure();
    Remote(R"({"bike_speed": 20})");
    Task<FetchResult> fetch = config().FetchAsync(0s);
    EXPECT_FALSE(fetch.IsCompleted());
    EXPECT_EQ(config().info().lastFetchStatus, LastFetchStatus::Pending);
    std::thread::id answeredOn;
    fetch.ContinueWith([&](const FetchResult&) { answeredOn = std::this_thread::get_id(); });
    bool onMain = false;
    // Unlike the ContinueWith callback, this one is held back until a frame runs, even though Wait
    // has already returned.
    fetch.ContinueOnMainThread([&](const FetchResult& r) { onMain = r.succeeded; });
    ASSERT_TRUE(fetch.Wait());
    EXPECT_NE(answeredOn, std::this_thread::get_id());
    EXPECT_FALSE(onMain);
    Frames(1);
    EXPECT_TRUE(onMain);
}

TEST_F(RemoteConfigTest, EndingTheRuntimeAnswersFetchesStillWaiting) {
    latency = 24h;  // waiting it out would hang the test
    Configure();
    Task<FetchResult> fetch = config().FetchAsync(0s);
    // Must cut the 24-hour wait short and complete the task. The test asks just for completion and
    // leaves the result open.
    runtime.reset();
    EXPECT_TRUE(fetch.IsCompleted()) << "nobody may be left waiting for an answer";
}

TEST_F(RemoteConfigTest, ReadsOnOtherThreadsSeeWholeValuesWhileActivationsLand) {
    Defaults({{"bike_speed", 15}});
    std::atomic<bool> done{false};
    std::atomic<int> mismatches{0};
    // The reader counts mismatches in an atomic and leaves the checking to the main thread after
    // the join.
    std::thread reader([&] {
        while (!done) {
            ConfigValue v = config().GetValue("bike_speed");
            // Source and text must belong together: Default goes with 15, Remote with 20 or 25.
            // Default with 20 would mean that a read had mixed two states.
            bool ok = (v.source() == ValueSource::Default && v.StringValue() == "15") ||
                      (v.source() == ValueSource::Remote &&
                       (v.StringValue() == "20" || v.StringValue() == "25"));
            if (!ok) ++mismatches;
        }
    });
    for (int i = 0; i < 20; ++i) {
        // Even rounds write 25 and odd ones 20, so each activation changes the value. The last
        // round is i = 19, which leaves 20 for the final check.
        Remote(i % 2 ? R"({"bike_speed": 20})" : R"({"bike_speed": 25})");
        Fetch();
        Activate();
        // An hour between rounds keeps the 20 fetches from being throttled.
        Advance(1h);
    }
    // Has to come before the join, since the reader loops until it sees the flag.
    done = true;
    reader.join();
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(config().GetValue("bike_speed").LongValue(), 20);
}

}  // namespace
