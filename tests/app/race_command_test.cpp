// The race command: several recorded runs in one process, each from its own file and each
// finishing as recorded; a ghost beside a run, ending where its own run did; the drawing
// benchmark's figures; and the arguments it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app_options.h"
#include "engine/files.h"
#include "game/race/ghost_track.h"
#include "game/race/race_replay.h"
#include "game/race/race_result.h"
#include "game_launcher.h"
#include "support/runtime_fixture.h"

#ifndef FLIPLINE_ASSETS_DIR
#define FLIPLINE_ASSETS_DIR "assets"
#endif

namespace {

struct CommandResult {
    int code;
    std::string out, err;
};

std::string Replay(int level) {
    char name[64];
    std::snprintf(name, sizeof name, "/levels/level_%02d.replay", level);
    return std::string(FLIPLINE_ASSETS_DIR) + name;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

class RaceCommandTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = testing_support::MakeTempDir("race-cmd"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    CommandResult Race(std::vector<std::string> args) {
        app::AppOptions o;
        o.dataDir = dir;
        o.command = {"race"};
        o.command.insert(o.command.end(), args.begin(), args.end());
        std::ostringstream out, err;
        int code = app::RunCommand(o, out, err);
        return {code, out.str(), err.str()};
    }
    std::string dir;
};

TEST_F(RaceCommandTest, RidesEveryReplayInTurnEachOnItsOwnLevel) {
    // Out of order, and one level twice: each run starts from the same state as when recorded.
    CommandResult r =
        Race({"--headless", "--replay", Replay(3), "--replay", Replay(1), "--replay", Replay(3)});
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    const char* levels[] = {"\"level\":3,", "\"level\":1,", "\"level\":3,"};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NE(lines[i].find(levels[i]), std::string::npos) << lines[i];
        EXPECT_NE(lines[i].find("\"result\":\"finished\""), std::string::npos) << lines[i];
        EXPECT_NE(lines[i].find("\"replayMatches\":true"), std::string::npos) << lines[i];
    }
    EXPECT_EQ(lines[0], lines[2]);
}

TEST_F(RaceCommandTest, RunsSideBySideEndExactlyAsOneAtATime) {
    // Each run has an engine and a thread of its own: the lines are the ones a lone run prints,
    // byte for byte, in the order of the files, however the threads finish.
    std::vector<std::string> args = {"--headless"};
    for (int level : {20, 1, 7, 20, 3, 12})
        args.insert(args.end(), {"--replay", Replay(level)});
    auto with = [&](const char* jobs) {
        std::vector<std::string> a = args;
        a.insert(a.end(), {"--jobs", jobs});
        return Race(a);
    };
    CommandResult alone = with("1"), together = with("4");
    ASSERT_EQ(alone.code, 0) << alone.err;
    ASSERT_EQ(together.code, 0) << together.err;
    std::vector<std::string> lines = Lines(together.out);
    ASSERT_EQ(lines.size(), 6u) << together.out;
    EXPECT_EQ(together.out, alone.out);
    for (const std::string& line : lines)
        EXPECT_NE(line.find("\"replayMatches\":true"), std::string::npos) << line;
    EXPECT_NE(lines[0].find("\"level\":20,"), std::string::npos) << lines[0];
    EXPECT_NE(lines[5].find("\"level\":12,"), std::string::npos) << lines[5];
}

TEST_F(RaceCommandTest, BenchmarkCountsTheFramesItDrew) {
    CommandResult r = Race(
        {"--headless", "--benchmark", "--level", "1", "--replay", Replay(1), "--max-seconds", "2"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    const std::string& line = lines[0];
    auto at = line.find("\"framesDrawn\":");
    ASSERT_NE(at, std::string::npos) << line;
    long frames = std::stol(line.substr(at + 14));
    // Two seconds of racing at one step a frame, and the frames before the start.
    EXPECT_GE(frames, 120) << line;
    EXPECT_LT(frames, 600) << line;
    EXPECT_NE(line.find("\"averageFps\":"), std::string::npos) << line;
    EXPECT_NE(line.find("\"worldMs\":"), std::string::npos) << line;
    EXPECT_NE(line.find("\"uiMs\":"), std::string::npos) << line;
    EXPECT_NE(r.err.find(std::to_string(frames) + " frames drawn, average "), std::string::npos)
        << r.err;
}

// The number after `"key":[` in a result line, and the one after it.
std::pair<std::string, std::string> Pair(const std::string& line, const std::string& key) {
    size_t at = line.find("\"" + key + "\":[");
    if (at == std::string::npos) return {};
    at += key.size() + 4;
    size_t comma = line.find(',', at), end = line.find(']', at);
    return {line.substr(at, comma - at), line.substr(comma + 1, end - comma - 1)};
}

TEST_F(RaceCommandTest, AGhostRidesItsRecordedRunToWhereItEnded) {
    // A shipped replay has no track beside it: the command rides it for one first.
    CommandResult r = Race({"--headless", "--replay", Replay(3), "--ghost", Replay(3)});
    ASSERT_EQ(r.code, 0) << r.err;
    std::string line = Lines(r.out).back();
    EXPECT_NE(line.find("\"replayMatches\":true"), std::string::npos) << line;
    ASSERT_FALSE(Pair(line, "ghostPosition").first.empty()) << line;
    EXPECT_EQ(Pair(line, "ghostPosition"), Pair(line, "position"))
        << "a ghost of the run ridden ends exactly where it does";

    // A ride whose clock starts a second earlier, braking while the start gate still holds the
    // bike: the same run a second slower. The ghost is done first and ends where its run did.
    flipline::Replay recorded = flipline::LoadReplayFile(Replay(3));
    flipline::Replay early = recorded;
    for (size_t i = 0; i < early.steps.size() && !early.steps[i].gas; ++i)
        early.steps[i].brake = true;
    early.hasResult = false;
    std::string path = dir + "/early.replay";
    flipline::SaveReplayFile(path, early);
    r = Race({"--headless", "--replay", path, "--ghost", Replay(3)});
    ASSERT_EQ(r.code, 0) << r.err;
    line = Lines(r.out).back();
    auto recordedEnd = std::make_pair(flipline::FloatText(recorded.result.position.x),
                                      flipline::FloatText(recorded.result.position.y));
    ASSERT_EQ(Pair(line, "position"), recordedEnd) << "the same run: " << line;
    EXPECT_EQ(Pair(line, "ghostPosition"), recordedEnd) << line;
}

TEST_F(RaceCommandTest, AGhostTrackBesideItsRunIsUsedAndADamagedOneIsNot) {
    std::string run = dir + "/best.replay";
    std::string text = engine::files::ReadText(Replay(3)).value_or("");
    ASSERT_TRUE(engine::files::AtomicWrite(run, text));
    auto ride = [&] { return Race({"--headless", "--replay", Replay(3), "--ghost", run}); };

    // A track kept beside its run (as a personal best's is) is what the ghost rides.
    flipline::GhostTrack still;
    still.level = 3;
    still.clockRan.assign(5, 1);
    still.poses.assign(5 * flipline::kGhostBodies, {1.5f, 2.25f, 0.0f});
    ASSERT_TRUE(engine::files::AtomicWrite(
        dir + "/best.ghost", flipline::WriteGhostTrack(still, flipline::HashText(text))));
    CommandResult r = ride();
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Pair(Lines(r.out).back(), "ghostPosition"),
              std::make_pair(flipline::FloatText(1.5f), flipline::FloatText(2.25f)))
        << r.out;

    // Damaged, made by hand with places that are not numbers, or of another run: the run is
    // ridden for its ghost instead.
    flipline::GhostTrack nan = still;
    nan.poses[3].x = std::numeric_limits<float>::quiet_NaN();
    const std::string tracks[] = {"flipline-ghost 1\n\x01\x02",
                                  flipline::WriteGhostTrack(nan, flipline::HashText(text)),
                                  flipline::WriteGhostTrack(still, 12345)};
    for (const std::string& track : tracks) {
        ASSERT_TRUE(engine::files::AtomicWrite(dir + "/best.ghost", track));
        r = ride();
        ASSERT_EQ(r.code, 0) << r.err;
        std::string line = Lines(r.out).back();
        EXPECT_EQ(Pair(line, "ghostPosition"), Pair(line, "position")) << line;
    }

    // A run that is not one: reported, nothing ridden.
    ASSERT_TRUE(engine::files::AtomicWrite(run, "\x7fjunk"));
    r = ride();
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("best.replay"), std::string::npos) << r.err;
    EXPECT_TRUE(Lines(r.out).empty()) << r.out;
}

TEST_F(RaceCommandTest, RefusesWhatCannotGoTogether) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--replay", Replay(1), "--replay", Replay(2), "--level", "2"}, "come from its file"},
        {{"--replay", Replay(1), "--record", dir + "/x.replay"}, "do not go together"},
        {{"--bot", "--benchmark", "--level", "1"}, "the bot does not draw"},
        {{"--replay", Replay(1), "--replay", dir + "/missing.replay"}, "missing.replay"},
        {{"--replay", Replay(1), "--replay", Replay(2), "--jobs", "0"}, "from 1"},
        {{"--level", "2", "--ghost", Replay(3)}, "a run of level 3, not of level 2"},
        {{"--replay", Replay(1), "--ghost", dir + "/missing.replay"}, "missing.replay"},
        {{"--bot", "--level", "1", "--ghost", Replay(1)}, "--bot rides alone"},
    };
    for (const Case& c : cases) {
        CommandResult r = Race(c.args);
        EXPECT_NE(r.code, 0) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << "nothing ridden before the refusal: " << r.out;
    }
}

}  // namespace
