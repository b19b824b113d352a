/*
 * Tests the analytics command from the game's side to the printed report. The fixture runs the
 * start-up in a temporary folder and logs a fixed series of races, then the command reads the
 * event file this left behind. Command runs it in-process and captures the exit code and both
 * streams, and Table cuts one table out of the text so that cells are compared rather than
 * spacing. PlaySomeRaces comes first in each test, and its runtime is gone by the time it returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <thread>

#include "app_options.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "game/analytics/firebase_logger.h"
#include "game/analytics/firebase_manager.h"
#include "game/data/data_manager.h"
#include "game_launcher.h"
#include "services/analytics_service.h"
#include "services/event_files.h"
#include "support/runtime_fixture.h"

using flipline::FirebaseLogger;

namespace {

struct CommandResult {
    int code;
    std::string out, err;
};

CommandResult Command(const std::string& dataDir, std::vector<std::string> words) {
    app::AppOptions o;
    o.dataDir = dataDir;
    o.command = std::move(words);
    std::ostringstream out, err;
    int code = app::RunCommand(o, out, err);
    return {code, out.str(), err.str()};
}

// The lines of the table that starts with `header`, each as its words.
std::vector<std::vector<std::string>> Table(const std::string& text, const std::string& header) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        // The empty braces stand for the end-of-stream iterator, so a line holding only spaces
        // gives an empty row.
        std::vector<std::string> row{std::istream_iterator<std::string>(words), {}};
        if (!inside) {
            inside = !row.empty() && row.front() == header;
            continue;
        }
        // A blank line ends the table; the header line itself is not among the rows.
        if (row.empty()) break;
        rows.push_back(row);
    }
    return rows;
}

class AnalyticsCommandTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = testing_support::MakeTempDir("analyticscmd"); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A run of the game's start-up with analytics, then some races; ends the run.
    void PlaySomeRaces() {
        engine::Runtime runtime(testing_support::TestOptions(dir));
        services::AnalyticsService::Options a;
        a.dependencyLatency = std::chrono::milliseconds(0);
        // Configured before InitFirebase, so that the start-up already runs with zero latency.
        services::AnalyticsService::Get().Configure(a);
        auto* managers = engine::GameObject::Create("Managers");
        managers->AddComponent<flipline::DataManager>();
        managers->AddComponent<flipline::FirebaseManager>()->InitFirebase();
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Frames have to be run for the start-up to progress. The deadline turns one that never
        // completes into the failed assertion below instead of a hang.
        while (flipline::FirebaseManager::AnalyticStatus() !=
                   flipline::FirebaseStatus::Initialized &&
               std::chrono::steady_clock::now() < deadline) {
            runtime.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed ASSERT leaves only this function, which must return void for it, and the
        // calling test carries on.
        ASSERT_EQ(flipline::FirebaseManager::AnalyticStatus(),
                  flipline::FirebaseStatus::Initialized);
        FirebaseLogger::LevelStart(1, 1, 1);
        FirebaseLogger::LevelFail(1, 1, 1, "start", "Saw");
        FirebaseLogger::LevelRevive(1, 1, 1, "reviveads");
        FirebaseLogger::LevelSuccess(1, 1, 1, 2, 0);
        FirebaseLogger::LevelStart(1, 2, 1);
        FirebaseLogger::LevelFreeRevive(1, 2, 1, "revivefree");
        FirebaseLogger::LevelStart(1, 10, 1);
        FirebaseLogger::LevelSuccess(1, 10, 1, 3, 0);
        FirebaseLogger::InterShow("admob", "Start_Level", 2, 1);
    }
    std::string dir;
};

TEST_F(AnalyticsCommandTest, SummarisesWhatARunOfTheGameWrote) {
    PlaySomeRaces();
    CommandResult r = Command(dir, {"analytics"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The nine logger calls account for only part of the 20, as one call can write several events
    // and the start-up writes its own, such as Remote_fetch_success. A change to either side
    // alters this total.
    EXPECT_NE(r.out.find("Events: 20 events in 1 session"), std::string::npos) << r.out;
    using Rows = std::vector<std::vector<std::string>>;
    // The columns after the level are starts, wins, fails and revives. Level 2 shows that a free
    // revive counts as a revive, and level 10 coming after 2 shows that rows are ordered by
    // number, not as text.
    EXPECT_EQ(
        Table(r.out, "level"),
        (Rows{{"1", "1", "1", "1", "1"}, {"2", "1", "0", "0", "1"}, {"10", "1", "1", "0", "0"}}))
        << r.out;
    Rows counts = Table(r.out, "event");
    // Takes the last word of the row as the count. A missing event gives "none", so the failure
    // message tells it apart from a count of zero.
    auto count = [&counts](const std::string& name) {
        for (const auto& row : counts)
            if (row.front() == name) return row.back();
        return std::string("none");
    };
    // Three LevelStart calls over three levels add up here, while the names with a level in them
    // are counted per level and pad it to two digits.
    EXPECT_EQ(count("Level_all_start"), "3");
    EXPECT_EQ(count("level_up"), "2");
    EXPECT_EQ(count("Level_01_revive_rewardreviveads"), "1");
    EXPECT_EQ(count("Level_10_win"), "1");
    EXPECT_EQ(count("Remote_fetch_success"), "1");
    EXPECT_EQ(count("Ad_inters_show_Active"), "1");
}

TEST_F(AnalyticsCommandTest, ReadsTheFileItIsGivenAndRefusesWhatItCannotRead) {
    PlaySomeRaces();
    std::string moved = dir + "/copy.jsonl";
    std::filesystem::copy_file(services::EventsFileIn(dir), moved);
    // The data folder given to the command has no events of its own, so the three level rows can
    // only come from the file named as argument. TearDown removes only dir, hence the removal at
    // the end.
    std::string empty = testing_support::MakeTempDir("analyticscmd-empty");
    CommandResult given = Command(empty, {"analytics", moved});
    EXPECT_EQ(given.code, 0) << given.err;
    EXPECT_EQ(Table(given.out, "level").size(), 3u) << given.out;

    // Without a file argument the command falls back on the data folder. Finding nothing there is
    // exit code 1 with a single line on the error stream and no partial report.
    CommandResult missing = Command(empty, {"analytics"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 1) << missing.err;

    // One argument too many is a usage error with its own code, 2, even though the file named
    // first is readable.
    CommandResult usage = Command(empty, {"analytics", moved, "extra"});
    EXPECT_EQ(usage.code, 2);
    EXPECT_NE(usage.err.find("usage: flipline analytics [FILE]"), std::string::npos);
    std::filesystem::remove_all(empty);
}

}  // namespace
