// The level scenes as the flow opens them, and the race's one-line result.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene_manager.h"
#include "engine/ui/text.h"
#include "game/race/bc_camera.h"
#include "game/race/race_result.h"
#include "game/race/race_scene.h"
#include "game/race/ui_control.h"
#include "race_fixture.h"

namespace {

// Opens level scenes by name through the scene manager, and turns a filled-in race result into
// JSON. The two level tests register the scenes, load one, take the controller from its static
// Instance and step it with UntilRacing before they look at what it loaded. The result test needs
// no scene: it fills the struct, parses the written line back and compares values.
class RaceSceneTest : public race_testing::RaceTest {};

TEST_F(RaceSceneTest, RegistersTheDemoAndEveryAuthoredLevel) {
    flipline::RegisterRaceScenes();
    EXPECT_TRUE(engine::SceneManager::HasScene("LevelDemo"));
    for (int i = 1; i <= 20; ++i)
        EXPECT_TRUE(engine::SceneManager::HasScene("Level" + std::to_string(i))) << i;
    // Level20 is the last one, so a scene registered past the end of the loop above fails here.
    EXPECT_FALSE(engine::SceneManager::HasScene("Level21"));
}

TEST_F(RaceSceneTest, ALevelSceneRacesItsLevelWithItsOwnScreen) {
    flipline::RegisterRaceScenes();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Level2"));
    flipline::LevelController* race = flipline::LevelController::Instance();
    ASSERT_NE(race, nullptr);
    ASSERT_TRUE(UntilRacing(race));
    EXPECT_EQ(race->loadedLevel, "level_02");
    EXPECT_EQ(race->race().levelIndex, 2);
    ASSERT_NE(flipline::UIControl::Instance(), nullptr);
    EXPECT_EQ(flipline::UIControl::Instance()->levelText->text(), "LEVEL 2");
    EXPECT_NE(race->cameraman->objectToTrack(), nullptr) << "the camera follows the rider";
    EXPECT_EQ(race->cameraman->objectToTrack(), Bike(race)->riderTorso());
}

TEST_F(RaceSceneTest, TheDemoSceneRacesTheDemoLevel) {
    flipline::RegisterRaceScenes();
    ASSERT_TRUE(engine::SceneManager::LoadScene("LevelDemo"));
    flipline::LevelController* race = flipline::LevelController::Instance();
    ASSERT_TRUE(UntilRacing(race));
    EXPECT_EQ(race->loadedLevel, "level_demo");
}

TEST(RaceResult, OneJsonLineWithExactFloats) {
    flipline::RaceResult r;
    r.outcome = "crashed";
    r.level = 3;
    r.bike = 2;
    r.rider = 1;
    // The literal has more digits than a float keeps, so the check below compares with r.time.
    // Exact equality needs enough digits in the text to give the same float back.
    r.time = 12.3456789f;
    r.position = {101.25f, -3.1f};
    r.crash = engine::Vector3{99.5f, 2.0f, 0.0f};
    r.crashObject = "Ground";
    r.steps = 900;
    std::string line = flipline::ResultJson(r);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    nlohmann::json j = nlohmann::json::parse(line);
    EXPECT_EQ(j["result"], "crashed");
    EXPECT_EQ(j["level"], 3);
    EXPECT_EQ(j["time"].get<float>(), r.time) << "floats read back exactly";
    EXPECT_EQ(j["position"][1].get<float>(), -3.1f);
    EXPECT_EQ(j["crash"]["x"].get<float>(), 99.5f);
    EXPECT_EQ(j["crash"]["object"], "Ground");
    r.outcome = "finished";
    // The object name "Ground" stays set, so the null crash has to come from the empty position
    // alone.
    r.crash.reset();
    EXPECT_TRUE(nlohmann::json::parse(flipline::ResultJson(r))["crash"].is_null());
}

}  // namespace
