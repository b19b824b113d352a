/*
 * Tests scene loading and unloading, mostly through asynchronous operations that advance as frames
 * run. Each test starts with three registered scenes and "Main" open; every scene's builder
 * creates one object with a known name, so finding that object tells whether the scene's contents
 * exist. Operations are stepped frame by frame or run to completion, after which the scene list,
 * the handles and the notifications are checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "support/runtime_fixture.h"

using namespace engine;

namespace {

class SceneTest : public testing_support::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Registering a scene only stores its builder; the object appears when the scene is
        // loaded.
        SceneManager::RegisterScene("Main", [](Scene) { GameObject::Create("main-object"); });
        SceneManager::RegisterScene("Garage", [](Scene) { GameObject::Create("garage-object"); });
        SceneManager::RegisterScene("Level1", [](Scene) { GameObject::Create("level-object"); });
        // A fatal failure here makes the test framework skip the test body, so no test runs
        // without "Main" open.
        ASSERT_TRUE(SceneManager::LoadScene("Main"));
    }
    // Frames until the operation is done, with a bound.
    int RunUntilDone(const std::shared_ptr<AsyncOperation>& op) {
        int frames = 0;
        while (!op->isDone() && frames < 100) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(SceneTest, BuildIndicesFollowRegistration) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
    // Indices count from 0 in order of registration, and "Main" is registered first.
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
}

TEST_F(SceneTest, AdditiveLoadTakesFramesAndReportsProgress) {
    auto op = SceneManager::LoadSceneAsync("Garage", LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    std::vector<float> progress;
    while (!op->isDone() && progress.size() < 100) {
        Frames(1);
        progress.push_back(op->progress());
    }
    ASSERT_GE(progress.size(), 2u) << "a load must take more than one frame";
    // Progress may stand still between frames but must not fall back, and it ends at exactly 1.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // An additive scene is placed after those already open, so "Main" stays at 0 and "Garage"
    // takes 1.
    EXPECT_EQ(SceneManager::GetSceneAt(1).name(), "Garage");
    EXPECT_TRUE(SceneManager::GetSceneAt(1).isLoaded());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main") << "additive keeps the active scene";
}

TEST_F(SceneTest, ProgressStopsAtNinetyPercentUntilActivationIsAllowed) {
    auto op = SceneManager::LoadSceneAsync("Garage", LoadSceneMode::Additive);
    // Must be set before frames run, or the load could finish and activate first.
    op->setAllowSceneActivation(false);
    Frames(20);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    // At 0.9 the scene's builder has not run yet, so none of its objects can be found.
    EXPECT_EQ(GameObject::Find("garage-object"), nullptr);
    op->setAllowSceneActivation(true);
    RunUntilDone(op);
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(GameObject::Find("garage-object"), nullptr);
}

TEST_F(SceneTest, UnloadReportsProgressAndRemovesTheObjects) {
    RunUntilDone(SceneManager::LoadSceneAsync("Garage", LoadSceneMode::Additive));
    std::vector<std::string> unloaded;
    // Added after the load and before the unload, so the list collects only what this unload
    // reports.
    SceneManager::sceneUnloaded().Add([&](Scene s) { unloaded.push_back(s.name()); });
    auto op = SceneManager::UnloadSceneAsync(SceneManager::GetSceneAt(1));
    ASSERT_TRUE(op);
    Frames(1);
    EXPECT_GT(op->progress(), 0.0f);
    // One frame has to show some progress without finishing, so unloading takes more than a single
    // frame.
    EXPECT_FALSE(op->isDone());
    RunUntilDone(op);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(GameObject::Find("garage-object"), nullptr);
    EXPECT_EQ(unloaded, (std::vector<std::string>{"Garage"}));
}

TEST_F(SceneTest, RefusesUnknownScenesAndTheLastScene) {
    LogCapture log;
    EXPECT_EQ(SceneManager::LoadSceneAsync("NoSuchLevel", LoadSceneMode::Additive), nullptr);
    // Only indices 0 to 2 are registered, so 42 is refused like the unknown name, with a null
    // operation.
    EXPECT_EQ(SceneManager::LoadSceneAsync(42), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchLevel"));
    // "Main" is the only open scene, and unloading it would leave none, so the request is refused.
    EXPECT_EQ(SceneManager::UnloadSceneAsync(SceneManager::GetSceneAt(0)), nullptr);
    EXPECT_EQ(SceneManager::UnloadSceneAsync(Scene(999)), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneTest, SingleLoadReplacesOpenScenesAndNotifies) {
    std::vector<std::string> loaded;
    // "Main" was loaded in SetUp, before this listener was added, so it does not appear in the
    // list.
    SceneManager::sceneLoaded().Add([&](Scene s, LoadSceneMode) { loaded.push_back(s.name()); });
    RunUntilDone(SceneManager::LoadSceneAsync("Garage", LoadSceneMode::Additive));
    RunUntilDone(SceneManager::LoadSceneAsync("Level1", LoadSceneMode::Single));
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level1");
    EXPECT_EQ(GameObject::Find("main-object"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Garage", "Level1"}));
}

TEST_F(SceneTest, HandleOfAnUnloadedSceneIsSafe) {
    RunUntilDone(SceneManager::LoadSceneAsync("Garage", LoadSceneMode::Additive));
    // The handle is kept across the unload on purpose: afterwards it must answer with false or an
    // empty name, and making it active must be refused.
    Scene garage = SceneManager::GetSceneAt(1);
    RunUntilDone(SceneManager::UnloadSceneAsync(garage));
    EXPECT_FALSE(garage.IsValid());
    EXPECT_FALSE(garage.isLoaded());
    EXPECT_EQ(garage.name(), "");
    EXPECT_FALSE(SceneManager::SetActiveScene(garage));
}

TEST_F(SceneTest, ObjectsCreatedWhileBuildingBelongToTheNewScene) {
    RunUntilDone(SceneManager::LoadSceneAsync("Garage", LoadSceneMode::Additive));
    // "Main" is still the active scene while "Garage" is being built, so the builder's objects go
    // to the scene under construction, not to the active one.
    EXPECT_EQ(GameObject::Find("garage-object")->scene(), SceneManager::GetSceneAt(1));
    // Once building is over, new objects go to the active scene again, which is still "Main".
    EXPECT_EQ(GameObject::Create("after")->scene(), SceneManager::GetActiveScene());
}

}  // namespace
