// The game's start as the launcher runs it: the engine is at the player's stored graphics level
// before anything is drawn, so a window is made once, with that level's edge samples.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app_options.h"
#include "engine/log.h"
#include "game_launcher.h"
#include "support/runtime_fixture.h"

namespace {

class GameStartTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = testing_support::MakeTempDir("game-start"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    int Start(int quality) {
        app::AppOptions o;
        o.dataDir = dir;
        o.headless = true;
        o.deterministic = true;
        o.frames = 90;  // the splash hands over to the main scene within 1.5 s
        o.quality = quality;
        return app::RunGame(o);
    }
    std::string dir;
};

TEST_F(GameStartTest, TheStoredLevelIsInForceBeforeTheFirstFrame) {
    // The quality manager logs the engine's level as it finds it, before it applies the
    // stored one: that is the level the window was made at.
    struct Case {
        int chosen;
        const char* found;
    } cases[] = {
        {0, "ResolutionScalingFixedDPIFactor Default: 0.5 antiAliasing 0"},
        {1, "ResolutionScalingFixedDPIFactor Default: 0.75 antiAliasing 2"},
        {3, "ResolutionScalingFixedDPIFactor Default: 1 antiAliasing 8"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Start(c.chosen), 0);
        engine::LogCapture log;
        ASSERT_EQ(Start(-1), 0);  // a later start, from the stored setting alone
        EXPECT_TRUE(log.Contains(c.found)) << "level " << c.chosen;
    }
}

}  // namespace
