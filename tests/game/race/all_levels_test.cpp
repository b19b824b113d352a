// Every authored level of the catalogue: its file is there and passes the level check, it has a
// recorded run, and that run, played headless, finishes the level exactly as recorded and earns
// three stars on the level's own times (one test per level).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/data/catalogue_files.h"
#include "game/race/level_file.h"
#include "game/race/race_replay.h"
#include "game/race/race_selection.h"
#include "game/race/race_session.h"
#include "support/runtime_fixture.h"

#ifndef FLIPLINE_ASSETS_DIR
// Checks the catalogue's levels against their files, then rides each recorded run again without a
// screen. A level's template name leads to both its .json and its .replay file under the assets
// directory. The first test walks the whole list for files and star times; the second takes one
// level per parameter, builds a RaceSession from the recording's bike, rider and upgrades, and
// compares the outcome with the stored result. Time and position are compared bit for bit, so even
// a tiny drift in the simulation fails.
#define FLIPLINE_ASSETS_DIR "assets"
#endif

namespace {

const std::string kLevels = std::string(FLIPLINE_ASSETS_DIR) + "/levels/";

std::vector<flipline::LevelData> AuthoredLevels() {
    return flipline::ReadCatalogues(std::string(FLIPLINE_ASSETS_DIR) + "/data").levels.listLevel;
}

// memcpy reads the float's bits without breaking the aliasing rules. Comparing bits leaves no
// tolerance and even tells 0.0 from -0.0.
uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

class AllLevels : public testing_support::RuntimeTest {};

TEST_F(AllLevels, EveryCatalogueLevelHasACheckedFileAndARecordedRun) {
    std::vector<flipline::LevelData> levels = AuthoredLevels();
    // This count goes with the Range at the end of the file; a new level needs both changed, or
    // its run is not ridden.
    ASSERT_EQ(levels.size(), 20u);
    for (const flipline::LevelData& level : levels) {
        SCOPED_TRACE(level.levelTemplate);
        std::string file = kLevels + level.levelTemplate + ".json";
        ASSERT_TRUE(std::filesystem::exists(file));
        // A load error is reported with its message and the loop goes on to the replay, whereas a
        // failed ASSERT ends the test at that level.
        try {
            flipline::LevelAsset asset = flipline::LoadLevelFile(file);
            EXPECT_FALSE(asset.name.empty());
        } catch (const flipline::LevelLoadError& e) {
            ADD_FAILURE() << e.what();
        }
        std::string replay = kLevels + level.levelTemplate + ".replay";
        ASSERT_TRUE(std::filesystem::exists(replay));
        flipline::Replay r = flipline::LoadReplayFile(replay);
        EXPECT_EQ(r.level, level.index) << "the run was ridden on its own level";
        ASSERT_TRUE(r.hasResult);
        EXPECT_EQ(r.result.outcome, "finished");
        // The star times come from the run: three stars a little over it, no further.
        const flipline::LevelStarConfig& stars = level.levelStarConfig;
        // For a run of 30.0 s, timeMin may lie from 30.0 to just under 30.2, and star3 above 30.0
        // up to 32.0.
        EXPECT_GE(stars.timeMin, r.result.time);
        EXPECT_LT(stars.timeMin, r.result.time + 0.2f);
        EXPECT_GT(stars.star3, r.result.time);
        EXPECT_LE(stars.star3, r.result.time + 2.0f) << "three stars must stay demanding";
        EXPECT_LT(stars.star3, stars.star2);
        EXPECT_LT(stars.star2, stars.star1);
    }
}

class AllLevelRuns : public testing_support::RuntimeTest,
                     public ::testing::WithParamInterface<int> {};

TEST_P(AllLevelRuns, TheRecordedRunFinishesTheLevelAsRecorded) {
    std::vector<flipline::LevelData> levels = AuthoredLevels();
    ASSERT_LE(static_cast<size_t>(GetParam()), levels.size());
    // Parameters count from 1 and the list from 0, so level 20 is element 19; the check above
    // keeps the index inside the list.
    const flipline::LevelData& level = levels[static_cast<size_t>(GetParam() - 1)];
    flipline::Replay replay = flipline::LoadReplayFile(kLevels + level.levelTemplate + ".replay");
    ASSERT_TRUE(replay.hasResult);
    // Declared before the session so that it is destroyed after it: the session gets a bare
    // pointer and does not own the input.
    std::unique_ptr<flipline::ReplayInput> input;
    flipline::RaceSessionOptions o;
    o.selection = flipline::SelectionFromCatalogues(flipline::ShippedCatalogues(), level.index,
                                                    replay.bike, replay.rider);
    // The ride depends on the bike's upgrades, so the recorded ones must be in place before the
    // session is built.
    flipline::ApplyUpgrades(replay.upgrades, o.selection.bike);
    o.maxRaceSeconds = 200.0f;
    o.makeInput = [&](const flipline::LevelController& race) {
        input = std::make_unique<flipline::ReplayInput>(replay.steps, race);
        return input.get();
    };
    flipline::RaceSession session(o);
    session.Begin();
    // At 60 steps a second this is 260 s, leaving room beyond the 200 s race limit set above.
    flipline::RaceResult r = session.Run(60 * 260);
    // A refused file would quietly race the demo level instead.
    EXPECT_EQ(r.levelFile, level.levelTemplate);
    ASSERT_EQ(r.outcome, "finished") << "at x " << r.position.x << " after " << r.time << " s"
                                     << (r.crash ? " on " + r.crashObject : std::string());
    EXPECT_EQ(Bits(r.time), Bits(replay.result.time))
        << r.time << " against " << replay.result.time;
    EXPECT_EQ(Bits(r.position.x), Bits(replay.result.position.x));
    EXPECT_EQ(Bits(r.position.y), Bits(replay.result.position.y));
    EXPECT_EQ(r.flips, replay.result.flips);
    EXPECT_EQ(r.stars, 3) << "three stars are within reach";
}

// Range leaves out its end, so this gives 1 to 20.
INSTANTIATE_TEST_SUITE_P(Levels, AllLevelRuns, ::testing::Range(1, 21));

}  // namespace
