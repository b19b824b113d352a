/*
 * Runs content-scene swaps through the static SceneHelper calls and checks the scene list, the
 * active scene, the log and the time taken. SetUp loads Main, whose builder creates the helper
 * component. Swap then requests a scene and steps frames until the callback delivers a result.
 * Main stays at position 0 throughout, and the content scene sits at position 1.
 */
#include "game/core/scene_helper.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "support/runtime_fixture.h"

using namespace flipline;
using engine::SceneManager;

namespace {

// Registers small scenes that differ in how soon they count as loaded, then enters Main so that a
// helper exists before a test asks for a swap.
class SceneHelperTest : public testing_support::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        SceneManager::RegisterScene("Main", [](engine::Scene) {
            engine::GameObject::Create("SceneHelper")->AddComponent<SceneHelper>();
        });
        SceneManager::RegisterScene("Garage",
                                    [](engine::Scene) { engine::GameObject::Create("garage"); });
        SceneManager::RegisterScene("Level1",
                                    [](engine::Scene) { engine::GameObject::Create("level"); });
        // The last argument holds back the loaded state: 100000 outlasts the helper's timeout,
        // while the 60 of StreamingLevel ends within it.
        SceneManager::RegisterScene(
            "SlowLevel", [](engine::Scene) {}, 100000);
        SceneManager::RegisterScene(
            "StreamingLevel", [](engine::Scene) {}, 60);
        ASSERT_TRUE(SceneManager::LoadScene("Main"));
        Frames(1);
    }
    // Runs a swap to its end; returns its result and the game seconds it took.
    std::pair<std::optional<bool>, double> Swap(const std::string& name) {
        // Stays empty if the callback never comes, which keeps "no answer" apart from "failed".
        std::optional<bool> result;
        double start = engine::Time::timeAsDouble();
        SceneHelper::LoadScene(name, [&](bool ok) { result = ok; });
        // Gives up after 600 frames so a lost callback fails the test instead of hanging it.
        for (int i = 0; i < 60 * 10 && !result; ++i)
            Frames(1);
        return {result, engine::Time::timeAsDouble() - start};
    }
};

TEST_F(SceneHelperTest, WithOnlyTheMainSceneTheUnloadIsSkipped) {
    auto [ok, took] = Swap("Garage");
    ASSERT_TRUE(ok.has_value());
    EXPECT_TRUE(*ok);
    // The two scenes are Main and Garage, as the content scene is added beside Main rather than
    // replacing it.
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetSceneAt(1).name(), "Garage");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Garage");
    EXPECT_GE(took, 0.75) << "the swap pauses in steps of 0.25 s";
}

TEST_F(SceneHelperTest, SwapReplacesTheContentSceneAndLogsBoth) {
    // The first swap puts a content scene in place, so the second has something to unload.
    ASSERT_TRUE(*Swap("Garage").first);
    engine::LogCapture log;
    auto [ok, took] = Swap("Level1");
    EXPECT_TRUE(*ok);
    // This bound is one 0.25 s step above that of the swap with nothing to unload.
    EXPECT_GE(took, 1.0) << "about a second even for small scenes";
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetSceneAt(1).name(), "Level1");
    EXPECT_EQ(engine::GameObject::Find("garage"), nullptr);
    EXPECT_TRUE(log.Contains("OnSceneUnloaded: Garage"));
    EXPECT_TRUE(log.Contains("OnSceneLoaded: Level1"));
}

// The unload comes before the load and is not undone when the load fails, so only Main is left.
TEST_F(SceneHelperTest, AnUnknownSceneFailsAfterTheOldOneIsGone) {
    ASSERT_TRUE(*Swap("Garage").first);
    auto [ok, took] = Swap("NoSuchLevel");
    ASSERT_TRUE(ok.has_value());
    EXPECT_FALSE(*ok);
    EXPECT_EQ(SceneManager::sceneCount(), 1) << "the earlier content scene is already unloaded";
}

TEST_F(SceneHelperTest, ASceneThatNeverReportsLoadedTimesOut) {
    auto [ok, took] = Swap("SlowLevel");
    ASSERT_TRUE(ok.has_value());
    EXPECT_FALSE(*ok);
    // The frame limit in Swap must stay longer than this timeout, or the result would still be
    // empty here.
    EXPECT_GE(took, SceneHelper::kActivationTimeout);
    EXPECT_NE(SceneManager::GetActiveScene().name(), "SlowLevel");
}

TEST_F(SceneHelperTest, ASceneThatSettlesWithinTheWaitSucceeds) {
    auto [ok, took] = Swap("StreamingLevel");
    EXPECT_TRUE(*ok);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "StreamingLevel");
}

TEST_F(SceneHelperTest, UnloadByPositionMakesTheFirstSceneActive) {
    ASSERT_TRUE(*Swap("Garage").first);
    // Position 1 is Garage. The work is spread over frames, so the runtime has to run before the
    // result shows.
    SceneHelper::Unload(1);
    runtime->RunForSeconds(1.0);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
    SceneHelper::Unload(5);  // out of range: only the activation
    runtime->RunForSeconds(1.0);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
}

TEST_F(SceneHelperTest, ASecondHelperRemovesItself) {
    SceneHelper* first = SceneHelper::instance();
    auto* extra = engine::GameObject::Create("extra");
    // The reference turns false once the object is destroyed, so the check after the frame doesn't
    // touch a dead pointer.
    engine::Ref<engine::GameObject> ref(extra);
    extra->AddComponent<SceneHelper>();
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(SceneHelper::instance(), first);
}

}  // namespace
