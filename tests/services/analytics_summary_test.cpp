/*
 * Follows recorded events from lines of text to a printed report. DecodeEventLine and ReadEvents
 * turn lines into RecordedEvent values, Summarise counts them by name, session and level, and
 * RenderSummary lays the result out as text. RunAnalyticsCommand joins these steps for a file or
 * for the data folder and answers with an exit code. The summary tests build their events in
 * memory, while the file tests write real files first.
 */
#include "services/analytics_summary.h"

#include <gtest/gtest.h>

#include <sstream>

#include "file_helpers.h"
#include "services/analytics_command.h"
#include "services/analytics_reader.h"
#include "services/analytics_service.h"
#include "services/event_files.h"
#include "services/event_format.h"
#include "support/runtime_fixture.h"

using namespace services;

namespace {

// The counter is shared by the tests in this file, so seq rises from call to call but its value
// depends on which tests ran before. Compare whole events or names, not fixed numbers.
RecordedEvent Event(std::string name, std::vector<EventParameter> params = {},
                    std::string session = "s1") {
    static int64_t seq = 0;
    return RecordedEvent{"2024-05-01T09:30:12.345Z", std::move(session), ++seq, std::move(name),
                         std::move(params)};
}

TEST(AnalyticsSummary, CountsEventsAndBuildsTheLevelFunnel) {
    const std::vector<RecordedEvent> events{
        Event("game_start"),
        Event("level_start", {{"level_id", 1}}),
        Event("level_fail", {{"level_id", 1}, {"time", 3.5}}),
        Event("level_revive", {{"level_id", 1}}),
        Event("level_start", {{"level_id", 1}}),
        Event("level_free_revive", {{"level_id", 1}}),
        Event("level_success", {{"level_id", 1}}),
        Event("level_start", {{"level_id", 10}}, "s2"),
        Event("level_success", {{"level_id", 10}}, "s2"),
        Event("level_start", {{"level_id", 2}}, "s2"),
        Event("level_start", {{"level_id", "bonus"}}, "s2"),
        Event("level_start", {{"level_id", 2.0}}, "s2"),
        Event("level_fail", {}, "s2"),
        Event("shop_open", {{"level_id", 1}}, "s2"),
    };
    // Of the 14 events, six are level starts: two for level 1, two for level 2 (as 2 and 2.0), and
    // one each for 10 and "bonus".
    EventSummary s = Summarise(events);
    EXPECT_EQ(s.events, events.size());
    EXPECT_EQ(s.sessions, 2u);
    EXPECT_EQ(s.countsByName.at("level_start"), 6u);
    EXPECT_EQ(s.countsByName.at("shop_open"), 1u);
    EXPECT_EQ(s.countsByName.at("level_fail"), 2u);
    // The level_fail without parameters still counts under its name, giving 2 there, but it
    // belongs to no level and is reported here instead.
    EXPECT_EQ(s.levelEventsWithoutId, 1u);

    // The four numbers are starts, wins, fails and revives. Level 1 has two revives because
    // level_revive and level_free_revive go into the same column.
    const std::map<LevelId, LevelFunnel> expected{
        {LevelId(int64_t(1)), {2, 1, 1, 2}},
        {LevelId(int64_t(2)), {2, 0, 0, 0}},  // 2 and 2.0 are the same level
        {LevelId(int64_t(10)), {1, 1, 0, 0}},
        {LevelId(std::string("bonus")), {1, 0, 0, 0}},
    };
    EXPECT_EQ(s.levels, expected) << "shop_open is not a level event, whatever its parameters";

    // Whole-number ids sort by value, so 10 follows 2, where sorting as text would put it right
    // after 1. Text ids come after the numbers.
    std::vector<std::string> order;
    for (const auto& [id, f] : s.levels)
        order.push_back(LevelIdText(id));
    EXPECT_EQ(order, (std::vector<std::string>{"1", "2", "10", "bonus"}));
}

TEST(AnalyticsSummary, RendersTotalsAndTwoTables) {
    EventLog log;
    log.events = {Event("level_start", {{"level_id", 3}}), Event("level_fail", {{"level_id", 3}}),
                  Event("level_revive", {{"level_id", 3}})};
    log.damagedLines = 1;
    // The whole text is compared, so column widths, alignment and the singular forms "session" and
    // "line" are part of what is fixed. Event rows are sorted by name, not by order of arrival.
    EXPECT_EQ(RenderSummary(Summarise(log)),
              "Events: 3 events in 1 session (1 damaged line skipped)\n"
              "\n"
              "event         count\n"
              "level_fail        1\n"
              "level_revive      1\n"
              "level_start       1\n"
              "\n"
              "level  starts  wins  fails  revives\n"
              "3           1     0      1        1\n");
    // Without events the two tables are left out along with their headings and blank lines.
    EXPECT_EQ(RenderSummary(Summarise(std::vector<RecordedEvent>{})),
              "Events: 0 events in 0 sessions\n");
}

TEST(EventLines, RoundTripAndRejectWhatIsNotAnEvent) {
    RecordedEvent e = Event("level_fail", {{"level_id", 1}, {"mode", "x"}, {"t", 2.5}});
    auto back = DecodeEventLine(EncodeEventLine(e));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, e);

    const char* good = R"({"time":"t","session":"s","seq":1,"event":"e","params":[]})";
    // This line must decode, otherwise the rejections below would prove nothing: most of the bad
    // lines are this one with a single thing changed.
    ASSERT_TRUE(DecodeEventLine(good));
    // Covers broken JSON, a missing field, wrong field types and parameters whose value does not
    // match their type name. 9223372036854775808 is one more than an int64_t can hold and must be
    // refused, not wrapped. "bool" is not a known type name.
    const char* bad[] = {
        "not json",
        R"({"time":"t","session":"s","seq":1,"event":"e","params":[)",
        R"([1,2,3])",
        R"({"session":"s","seq":1,"event":"e","params":[]})",
        R"({"time":"t","session":"s","seq":"1","event":"e","params":[]})",
        R"({"time":"t","session":"s","seq":1,"event":7,"params":[]})",
        R"({"time":"t","session":"s","seq":1,"event":"e","params":{}})",
        R"({"time":"t","session":"s","seq":1,"event":"e","params":[{"name":"a","type":"int"}]})",
        R"({"time":"t","session":"s","seq":1,"event":"e",)"
        R"("params":[{"name":"a","type":"int","value":1.5}]})",
        R"({"time":"t","session":"s","seq":1,"event":"e",)"
        R"("params":[{"name":"a","type":"int","value":9223372036854775808}]})",
        R"({"time":"t","session":"s","seq":1,"event":"e",)"
        R"("params":[{"name":"a","type":"string","value":1}]})",
        R"({"time":"t","session":"s","seq":1,"event":"e",)"
        R"("params":[{"name":"a","type":"bool","value":true}]})",
    };
    for (const char* line : bad)
        EXPECT_FALSE(DecodeEventLine(line)) << line;
}

class EventFileTest : public testing_support::RuntimeTest {
  protected:
    std::string EventsFile() const { return EventsFileIn(dataDir); }
    // Empties both streams first, so the checks after a call see the output of that call alone.
    // The result is the exit code of the command.
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return RunAnalyticsCommand(args, out, err);
    }
    std::ostringstream out, err;
};

TEST_F(EventFileTest, DamagedLinesAreCountedAndSkipped) {
    std::string good1 = EncodeEventLine(Event("level_start", {{"level_id", 1}}));
    std::string good2 = EncodeEventLine(Event("level_fail", {{"level_id", 1}}));
    // Five pieces: a good line, garbage, a blank line, a good line, and half a line without a
    // newline, as an interrupted write would leave it. The garbage and the half line make up the
    // two damaged ones.
    services_test::WriteFile(EventsFile(), good1 + "\n" + "garbage\n" + "\n" + good2 + "\n" +
                                               good1.substr(0, good1.size() / 2));
    EventLog log = ReadEvents(EventsFile());
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[1].name, "level_fail");
    EXPECT_EQ(log.damagedLines, 2u) << "a blank line is not damage; a torn last line is";

    // Damage is mentioned in the report but does not make the command fail.
    EXPECT_EQ(Run({EventsFile()}), 0);
    EXPECT_NE(out.str().find("2 damaged lines skipped"), std::string::npos) << out.str();
}

TEST_F(EventFileTest, TheCommandFailsWithOneLineForAMissingOrUnreadableFile) {
    // The first path does not exist; the second exists but is a folder, so a test for existence
    // alone would not catch it.
    for (const std::string& path : {dataDir + "/nothing.jsonl", dataDir}) {
        EXPECT_EQ(Run({path}), 1) << path;
        EXPECT_EQ(out.str(), "");
        std::string e = err.str();
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
        EXPECT_NE(e.find(path), std::string::npos) << e;
    }
    // Too many arguments is a usage error with its own code, 2, while a file that cannot be read
    // gives 1.
    EXPECT_EQ(Run({"a", "b"}), 2);
    EXPECT_EQ(Run({}), 1) << "no events logged yet in the data folder";
}

TEST_F(EventFileTest, TheCommandSummarisesTheDataFolderFileWithItsRotatedHistory) {
    AnalyticsService::Options options;
    // 600 bytes are too few for the 13 padded events, and ten older files are enough to keep them
    // all. The rotated file is asserted below so that the history is really put to use.
    options.rotateBytes = 600;
    options.keepRotated = 10;
    AnalyticsService& analytics = AnalyticsService::Get();
    analytics.Configure(options);
    for (int n = 0; n < 12; ++n)
        analytics.LogEvent("level_start", {{"level_id", 5}, {"pad", std::string(30, 'p')}});
    analytics.LogEvent("level_success", {{"level_id", 5}});
    analytics.Flush();
    ASSERT_TRUE(std::filesystem::exists(RotatedEventsFile(EventsFile(), 1)));

    EXPECT_EQ(Run({}), 0) << err.str();
    EXPECT_NE(out.str().find("Events: 13 events in 1 session\n"), std::string::npos) << out.str();
    // The leading newline ties the match to the start of a row. The 12 starts are spread over
    // several files, so reading just the current one would give a smaller number.
    EXPECT_NE(out.str().find("\n5          12     1      0        0\n"), std::string::npos)
        << out.str();
}

}  // namespace
