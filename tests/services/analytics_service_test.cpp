/*
 * Logs events through the process-wide AnalyticsService, lets its writer drain the queue into a
 * JSON-lines file in the test's data folder, then reads that file back and compares. Because the
 * service is a singleton, the fixture's tests configure it through Service() before logging.
 * Writing happens apart from logging, so a test has to flush, shut down or end the runtime before
 * it looks at the file. The remaining cases cover full queues, rotation, name rules, failing
 * writes and the asynchronous dependency check.
 */
#include "services/analytics_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

#include "engine/log.h"
#include "file_helpers.h"
#include "services/analytics_names.h"
#include "services/analytics_reader.h"
#include "services/event_files.h"
#include "support/runtime_fixture.h"

using namespace services;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// The base fixture supplies dataDir, runtime, Frames and Restart; this class adds access to the
// service and to the events file in that folder.
class AnalyticsTest : public testing_support::RuntimeTest {
  protected:
    // Returns the same object as AnalyticsService::Get(), reconfigured. Unless noLatency is false,
    // the dependency latency in the caller's options is overwritten with zero, so a test that
    // wants a delay must pass both arguments.
    AnalyticsService& Service(AnalyticsService::Options options = {}, bool noLatency = true) {
        if (noLatency) options.dependencyLatency = std::chrono::milliseconds(0);
        AnalyticsService& s = AnalyticsService::Get();
        s.Configure(std::move(options));
        return s;
    }
    std::string EventsFile() const { return EventsFileIn(dataDir); }
    // Reads the current file without its rotated predecessors; the rotation test uses
    // ReadEventHistory instead. Events still in the queue are not seen.
    std::vector<RecordedEvent> Written() const { return ReadEvents(EventsFile()).events; }
};

TEST_F(AnalyticsTest, EventsAreWrittenInOrderWithTypedParametersAndTheSession) {
    AnalyticsService& analytics = Service();
    // A 64-bit maximum shows whether whole numbers pass through a double on the way: 2^63 - 1 has
    // no exact double and would come back as 2^63.
    const int64_t big = std::numeric_limits<int64_t>::max();
    ASSERT_TRUE(analytics.LogEvent("game_start"));
    ASSERT_TRUE(analytics.LogEvent("level_start", {{"level_id", 4}, {"mode", "career"}}));
    ASSERT_TRUE(analytics.LogEvent("level_fail", {{"time", 12.25}, {"coins", big}, {"x", 0.1}}));
    analytics.Flush();

    // ASSERT on the size, because the indexing below would run past the end if an event were lost.
    std::vector<RecordedEvent> events = Written();
    ASSERT_EQ(events.size(), 3u);
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].seq, int64_t(i + 1));
        EXPECT_EQ(events[i].session, analytics.sessionId());
        EXPECT_TRUE(std::regex_match(events[i].time,
                                     std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
            << events[i].time;
    }
    EXPECT_EQ(events[0].name, "game_start");
    EXPECT_TRUE(events[0].params.empty());
    EXPECT_EQ(events[1].params, (std::vector<EventParameter>{{"level_id", 4}, {"mode", "career"}}));
    EXPECT_EQ(events[1].params[0].type(), ParameterType::Int);
    // Exact: the file must keep every bit of a real and of a 64-bit whole number.
    EXPECT_EQ(events[2].params,
              (std::vector<EventParameter>{{"time", 12.25}, {"coins", big}, {"x", 0.1}}));

    // The raw line keeps the field order and the type names readers of the file rely on.
    std::string raw = services_test::ReadLines(EventsFile()).at(1);
    // ordered_json keeps the keys as they stand in the text. Plain nlohmann::json sorts them,
    // which would hide a change of field order.
    auto json = nlohmann::ordered_json::parse(raw);
    std::vector<std::string> keys;
    for (const auto& [k, v] : json.items())
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"time", "session", "seq", "event", "params"}));
    EXPECT_EQ(json["params"][0]["type"], "int");
    EXPECT_EQ(json["params"][1]["type"], "string");
}

TEST_F(AnalyticsTest, ARestartAppendsUnderANewSessionNumberedFromOne) {
    std::string first = Service().sessionId();
    AnalyticsService::Get().LogEvent("game_start");
    // There is no Flush before the restart, so the first event has to reach the file as the old
    // runtime ends.
    Restart();
    // The service is configured again after the restart, before it logs under the second session.
    std::string second = Service().sessionId();
    AnalyticsService::Get().LogEvent("game_start");
    AnalyticsService::Get().Flush();

    EXPECT_NE(first, second) << "deterministic runs must still get a fresh session id";
    std::vector<RecordedEvent> events = Written();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].session, first);
    EXPECT_EQ(events[1].session, second);
    // Numbering belongs to the session and not to the file: the second line of the file carries
    // seq 1 again.
    EXPECT_EQ(events[1].seq, 1);
}

TEST_F(AnalyticsTest, EventsFromManyThreadsAllArriveInEachThreadsOrder) {
    AnalyticsService::Options options;
    // 65536 places hold the 8 * 500 = 4000 events even if the writer has not taken one yet, so no
    // drop can disturb the counts below.
    options.queueCapacity = 1 << 16;
    AnalyticsService& analytics = Service(options);
    constexpr int kThreads = 8, kEach = 500;
    std::vector<std::thread> threads;
    // t is captured by value because the loop changes it while earlier threads may still be
    // starting.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&analytics, t] {
            for (int n = 0; n < kEach; ++n)
                analytics.LogEvent("tick", {{"thread", t}, {"n", n}});
        });
    for (auto& th : threads)
        th.join();
    analytics.Flush();

    std::vector<RecordedEvent> events = Written();
    ASSERT_EQ(events.size(), size_t(kThreads * kEach));
    // The expected next n for each thread, starting from the zero that operator[] creates. Events
    // of different threads may interleave freely, but those of one thread must read 0, 1, 2 and so
    // on.
    std::map<int64_t, int64_t> nextOf;
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].seq, int64_t(i + 1)) << "numbers follow the file order";
        int64_t t = std::get<int64_t>(events[i].params[0].value);
        int64_t n = std::get<int64_t>(events[i].params[1].value);
        EXPECT_EQ(n, nextOf[t]++) << "thread " << t;
    }
}

TEST_F(AnalyticsTest, AFullQueueDropsWithOneWarningUntilThereIsRoomAgain) {
    AnalyticsService::Options options;
    options.queueCapacity = 8;
    AnalyticsService& analytics = Service(options);
    LogCapture log;
    // With the writer paused nothing leaves the queue, so the number accepted depends on the
    // capacity alone: n = 0 to 7 fit, and the 12 calls from 8 to 19 return false.
    analytics.PauseWriting();
    int accepted = 0;
    for (int n = 0; n < 20; ++n)
        accepted += analytics.LogEvent("tick", {{"n", n}});
    EXPECT_EQ(accepted, 8);
    // Twelve drops in a row give one message, so a burst of events cannot flood the log.
    EXPECT_EQ(log.Count("event queue full"), 1u);

    analytics.ResumeWriting();
    analytics.Flush();
    std::vector<RecordedEvent> events = Written();
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(std::get<int64_t>(events.back().params[0].value), 7) << "the first ones are kept";
    EXPECT_EQ(events.back().seq, 8) << "dropped events take no number";

    // Room again: the next overflow is reported again.
    analytics.PauseWriting();
    // Ten events meet eight free places, so two are dropped. The capture is still the one from the
    // start of the test, which makes the expected total 2 and not 1.
    for (int n = 0; n < 10; ++n)
        analytics.LogEvent("tick");
    EXPECT_EQ(log.Count("event queue full"), 2u);
    // Writing is still paused here, so Flush has to return in that state too.
    analytics.Flush();
}

TEST_F(AnalyticsTest, TheRuntimeEndingWritesEverythingStillQueued) {
    AnalyticsService& analytics = Service();
    analytics.PauseWriting();  // all of them are still in the queue at the end
    // ASSERT_TRUE on each call also requires the default queue capacity to hold 1000 events with
    // the writer paused.
    for (int n = 0; n < 1000; ++n)
        ASSERT_TRUE(analytics.LogEvent("tick", {{"n", n}}));
    // Ending the runtime must drain the queue despite the pause. The service is not touched
    // afterwards; Written() needs just the path and the file on disk.
    runtime.reset();
    std::vector<RecordedEvent> events = Written();
    ASSERT_EQ(events.size(), 1000u);
    EXPECT_EQ(events.back().seq, 1000);
}

TEST_F(AnalyticsTest, ShutdownWritesEverythingAndLaterEventsStillGetWritten) {
    AnalyticsService& analytics = Service();
    for (int n = 0; n < 100; ++n)
        analytics.LogEvent("tick");
    analytics.Shutdown();
    // Read without a Flush, since Shutdown itself must have finished the writing.
    EXPECT_EQ(Written().size(), 100u);
    analytics.LogEvent("game_quit");
    analytics.Flush();
    std::vector<RecordedEvent> events = Written();
    ASSERT_EQ(events.size(), 101u);
    EXPECT_EQ(events.back().name, "game_quit");
    // Shutdown does not begin a new numbering: the event after the 100 earlier ones gets 101.
    EXPECT_EQ(events.back().seq, 101);
}

TEST_F(AnalyticsTest, TheFileRotatesAtTheSizeLimitKeepingAFewOlderFiles) {
    AnalyticsService::Options options;
    // The padding alone comes to 100 * 40 = 4000 bytes, while the current file and two older ones
    // hold at most 3 * 1000, so the oldest events must be lost.
    options.rotateBytes = 1000;
    options.keepRotated = 2;
    AnalyticsService& analytics = Service(options);
    for (int n = 0; n < 100; ++n)
        analytics.LogEvent("tick", {{"n", n}, {"pad", std::string(40, 'x')}});
    analytics.Flush();

    namespace fs = std::filesystem;
    EXPECT_TRUE(fs::exists(RotatedEventsFile(EventsFile(), 1)));
    EXPECT_TRUE(fs::exists(RotatedEventsFile(EventsFile(), 2)));
    EXPECT_FALSE(fs::exists(RotatedEventsFile(EventsFile(), 3)));
    for (const std::string& f : EventFileHistory(EventsFile())) {
        // The limit is inclusive and applies to the finished file, so the writer has to rotate
        // before a line that would cross it.
        EXPECT_LE(fs::file_size(f), 1000u) << f;
        EXPECT_EQ(ReadEvents(f).damagedLines, 0u) << "rotation never splits a line: " << f;
    }
    // Oldest first and without gaps, ending with the last event; the oldest fell off.
    std::vector<RecordedEvent> kept = ReadEventHistory(EventsFile()).events;
    ASSERT_FALSE(kept.empty());
    EXPECT_GT(kept.front().seq, 1);
    EXPECT_EQ(kept.back().seq, 100);
    // Consecutive numbers across file borders show that rotation neither loses nor repeats an
    // event among those kept.
    for (size_t i = 1; i < kept.size(); ++i)
        EXPECT_EQ(kept[i].seq, kept[i - 1].seq + 1);
}

// The cases describe names of 1 to 40 characters that begin with an ASCII letter and go on with
// letters, digits or underscores. The last one holds the two UTF-8 bytes of an accented letter,
// which do not count as letters.
TEST(AnalyticsNames, FollowTheBackEndRule) {
    struct Case {
        std::string name;
        bool valid;
    };
    const Case cases[] = {
        {"level_start", true},         {"a", true},
        {"Level2_Done", true},         {std::string(40, 'a'), true},
        {std::string(41, 'a'), false}, {"", false},
        {"1st_level", false},          {"_hidden", false},
        {"level-start", false},        {"level start", false},
        {"caf\xc3\xa9", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidAnalyticsName(c.name), c.valid) << "'" << c.name << "'";
}

TEST_F(AnalyticsTest, AnEventWithABadNameIsDroppedWithOneWarningNamingIt) {
    AnalyticsService& analytics = Service();
    LogCapture log;
    EXPECT_FALSE(analytics.LogEvent("level-start", {{"level_id", 1}}));
    // The event name is valid here, but one bad parameter name is enough to reject the whole
    // event. The warning must give both names so that the call can be found.
    EXPECT_FALSE(analytics.LogEvent("level_fail", {{"level_id", 1}, {"2nd_try", 1}}));
    EXPECT_TRUE(analytics.LogEvent("level_success", {{"level_id", 1}}));
    analytics.Flush();

    EXPECT_EQ(log.Count("level-start"), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'level_fail'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "2nd_try"));
    std::vector<RecordedEvent> events = Written();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "level_success");
    // Rejected events use up no sequence number, just like those dropped by a full queue.
    EXPECT_EQ(events[0].seq, 1);
}

TEST_F(AnalyticsTest, AwkwardValuesDoNotStopTheWriter) {
    AnalyticsService& analytics = Service();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Neither value has a direct JSON form: the byte 0xff cannot occur in UTF-8, and JSON numbers
    // have no NaN. By default nlohmann's dump throws on such a string.
    analytics.LogEvent("odd", {{"name", std::string("bad \xff utf8")}, {"ratio", nan}});
    analytics.LogEvent("after");
    analytics.Flush();
    std::vector<RecordedEvent> events = Written();
    ASSERT_EQ(events.size(), 2u);
    // NaN compares unequal to itself, so the check needs isnan. For the text, just the part before
    // the bad byte is compared, which leaves its replacement open.
    EXPECT_TRUE(std::isnan(std::get<double>(events[0].params[1].value)));
    EXPECT_EQ(std::get<std::string>(events[0].params[0].value).substr(0, 4), "bad ");
    EXPECT_EQ(events[1].name, "after");
}

TEST_F(AnalyticsTest, AnUnwritableFileLogsOneErrorAndFlushStillReturns) {
    AnalyticsService::Options options;
    options.eventsPath = dataDir;  // a folder
    AnalyticsService& analytics = Service(options);
    LogCapture log;
    // True means that the event was accepted into the queue, not that it was written, so an output
    // that cannot be opened does not change the answer.
    EXPECT_TRUE(analytics.LogEvent("tick"));
    analytics.Flush();
    EXPECT_TRUE(analytics.LogEvent("tick"));
    analytics.Flush();
    // Two flushes fail to write, yet the error is reported once.
    EXPECT_EQ(log.Count("events lost"), 1u);
}

TEST_F(AnalyticsTest, TheDependencyCheckAnswersOnAWorkerAndCanBeMadeToFail) {
    struct Case {
        DependencyStatus configured;
        bool warns;
    };
    for (Case c : {Case{DependencyStatus::Available, false},
                   Case{DependencyStatus::UnavailableMissing, true},
                   Case{DependencyStatus::UnavailableUpdaterequired, true}}) {
        AnalyticsService::Options options;
        options.dependencyOutcome = c.configured;
        AnalyticsService& analytics = Service(options);
        // A fresh capture for each case keeps the warning of one status from satisfying the check
        // for the next.
        LogCapture log;
        Task<DependencyStatus> check = analytics.CheckDependenciesAsync();
        // Empty until the continuation has run, which tells "not called yet" apart from every
        // status value.
        std::optional<DependencyStatus> onMain;
        check.ContinueOnMainThread([&](const DependencyStatus& s) { onMain = s; });
        ASSERT_TRUE(check.Wait());
        EXPECT_EQ(check.Result(), c.configured);
        EXPECT_FALSE(onMain) << "the main-thread continuation waits for a frame";
        // Running one frame on this thread carries out the waiting continuation. It must happen
        // inside the loop body, because the lambda refers to the local onMain.
        Frames(1);
        EXPECT_EQ(onMain, c.configured);
        EXPECT_EQ(log.Contains(LogLevel::Warning, DependencyStatusName(c.configured)), c.warns);
    }
}

TEST_F(AnalyticsTest, TheDependencyAnswerComesLaterFromAnotherThread) {
    AnalyticsService::Options options;
    options.dependencyLatency = std::chrono::milliseconds(200);
    // Passing false keeps the 200 ms. With the zero that Service() sets otherwise, the answer
    // could arrive before the IsCompleted check.
    AnalyticsService& analytics = Service(options, false);
    Task<DependencyStatus> check = analytics.CheckDependenciesAsync();
    EXPECT_FALSE(check.IsCompleted());
    std::thread::id answeredOn;
    check.ContinueWith([&](const DependencyStatus&) { answeredOn = std::this_thread::get_id(); });
    ASSERT_TRUE(check.Wait());
    EXPECT_NE(answeredOn, std::this_thread::get_id());
}

}  // namespace
