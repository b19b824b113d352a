/*
 * Starts the game on shipped content, on a damaged copy of it and on a scene that does not exist,
 * and checks which starts are refused. The damage is done to a copy in the test's data folder, and
 * the resource roots are then pointed there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "engine/resources.h"
#include "game/core/game_scenes.h"
#include "support/runtime_fixture.h"

#ifndef FLIPLINE_ASSETS_DIR
#define FLIPLINE_ASSETS_DIR "assets"
#endif

namespace {

flipline::GameSetup SceneSetup(const char* scene) {
    flipline::GameSetup setup;
    setup.firstScene = scene;
    return setup;
}

using LauncherTest = testing_support::RuntimeTest;

TEST_F(LauncherTest, BrokenContentRefusesToStartWithTheCheckMessage) {
    std::string assets = dataDir + "/assets";
    std::filesystem::create_directories(assets);
    std::filesystem::copy(std::string(FLIPLINE_ASSETS_DIR) + "/data", assets + "/data",
                          std::filesystem::copy_options::recursive);
    std::string daily = assets + "/data/daily_rewards.json";
    std::ifstream in(daily);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    auto at = text.find("\"NEWCAR\"");
    ASSERT_NE(at, std::string::npos);
    auto amount = text.find("\"amount\": ", at);
    // Replaces the key and its number up to the comma. For this reward the amount is what names a
    // bike, and 42 matches none.
    text.replace(amount, text.find(',', amount) - amount, "\"amount\": 42");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // game reads it.
    std::ofstream(daily) << text;
    engine::Resources::SetRoots({assets});
    engine::LogCapture log;
    EXPECT_FALSE(flipline::StartGame({}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "daily_rewards.json: day #"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "names no bike"));
}

TEST_F(LauncherTest, SoundContentStartsTheGame) {
    EXPECT_TRUE(flipline::StartGame({}));
    EXPECT_FALSE(flipline::StartGame(SceneSetup("NoSuchScene")));
}

}  // namespace
