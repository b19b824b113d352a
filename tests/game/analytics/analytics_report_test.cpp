/*
 * Feeds a hand-made event log to SummariseGameEvents and checks the totals, the counts by name and
 * the funnel for each level. No engine or file is involved, since the log is filled directly in
 * memory.
 */
#include "game/analytics/analytics_report.h"

#include <gtest/gtest.h>

using services::EventParameter;
using services::LevelFunnel;
using services::LevelId;
using services::RecordedEvent;

namespace {

RecordedEvent Event(const char* name, std::vector<EventParameter> params = {}) {
    RecordedEvent e;
    e.session = "s1";
    e.name = name;
    e.params = std::move(params);
    return e;
}

TEST(AnalyticsReportTest, TheFunnelCountsTheGamesMainLevelEventsPerLevel) {
    // The level id is passed as text, which is why sorting by number has to be checked at all.
    auto level = [](const char* name, std::string id) {
        return Event(name, {{"mode_id", "1"}, {"level_id", id}, {"car_id", "2"}});
    };
    services::EventLog log;
    log.events = {
        level("Level_all_start", "10"),
        level("Level_all_start", "2"),
        level("Level_all_start", "2"),
        level("Level_all_fail", "2"),
        level("Level_all_revive", "2"),
        level("Level_all_revive_free", "2"),
        level("Level_all_win", "2"),
        level("Level_all_win", "10"),
        // Per-level events and other events with a level are not steps of the funnel.
        Event("Level_02_start"),
        Event("Level_2_failed"),
        level("Screen_win_show", "2"),
        level("Level_all_start", "bonus"),
        Event("Level_all_start"),
    };
    log.damagedLines = 1;
    services::EventSummary s = flipline::SummariseGameEvents(log);
    // All 13 events count towards the total, including those that are no step of the funnel.
    EXPECT_EQ(s.events, 13u);
    EXPECT_EQ(s.damagedLines, 1u);
    EXPECT_EQ(s.countsByName.at("Level_all_start"), 5u);
    EXPECT_EQ(s.countsByName.at("Level_2_failed"), 1u);
    // The copy keeps the map's order, so the comparison also checks that 2 comes before 10 and
    // text ids come last. Level 2 shows two revives because the paid and the free one are added
    // together.
    std::vector<std::pair<LevelId, LevelFunnel>> rows(s.levels.begin(), s.levels.end());
    EXPECT_EQ(rows, (std::vector<std::pair<LevelId, LevelFunnel>>{
                        {LevelId(int64_t(2)), {2, 1, 1, 2}},
                        {LevelId(int64_t(10)), {1, 1, 0, 0}},
                        {LevelId(std::string("bonus")), {1, 0, 0, 0}},
                    }))
        << "level ids sent as text still sort as numbers";
    // Only the start event sent without parameters counts here; Level_02_start has no id either
    // but is not a funnel event.
    EXPECT_EQ(s.levelEventsWithoutId, 1u);
}

}  // namespace
