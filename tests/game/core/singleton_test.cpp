/*
 * Checks what the three singleton bases do when a second instance appears, a scene changes or the
 * game quits. A static instance follows the newest object, a singleton keeps the first and rejects
 * later ones, and a persistent one also survives scene loads. Destruction takes effect with the
 * next frame, so the tests step one before looking at the objects.
 */
#include "game/core/singleton.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "support/runtime_fixture.h"

using namespace flipline;
using engine::GameObject;
using engine::Ref;

namespace {

// Passing the class itself as template argument gives each test type an instance pointer of its
// own.
class Latest : public StaticInstance<Latest> {};
class Only : public Singleton<Only> {
  public:
    bool initialised = false;

  protected:
    // The base Awake must run first because it decides which object is registered. A rejected
    // duplicate still exists until the frame ends, so without the early return it would go on to
    // initialise itself.
    void Awake() override {
        Singleton<Only>::Awake();
        if (!IsRegistered()) return;
        initialised = true;
    }
};
class Kept : public PersistentSingleton<Kept> {
  public:
    // Never finishes by itself, so a finished coroutine proves that something stopped it.
    engine::Routine Spin() {
        for (;;)
            co_await engine::NextFrame();
    }
};

using SingletonTest = testing_support::RuntimeTest;

TEST_F(SingletonTest, StaticInstanceIsTheLatestAndClearsWhenItsObjectGoes) {
    auto* a = GameObject::Create("a")->AddComponent<Latest>();
    auto* b = GameObject::Create("b")->AddComponent<Latest>();
    EXPECT_EQ(Latest::Instance(), b);
    // Destroying an instance may clear the pointer only if it points to that very object; here it
    // points to b.
    engine::Object::Destroy(a->gameObject());
    Frames(1);
    EXPECT_EQ(Latest::Instance(), b) << "destroying an older object leaves the latest";
    engine::Object::Destroy(b->gameObject());
    Frames(1);
    EXPECT_EQ(Latest::Instance(), nullptr);
}

TEST_F(SingletonTest, ASecondSingletonDestroysItselfAndTheFirstStays) {
    auto* first = GameObject::Create("first")->AddComponent<Only>();
    GameObject* second = GameObject::Create("second");
    auto* dup = second->AddComponent<Only>();
    Ref<GameObject> secondRef(second);
    EXPECT_EQ(Only::Instance(), first);
    // The duplicate is read before the frame is stepped, while it is still alive.
    EXPECT_FALSE(dup->initialised);
    Frames(1);
    EXPECT_FALSE(secondRef) << "the newcomer is gone after the frame";
    EXPECT_EQ(Only::Instance(), first) << "and its destruction leaves the registered instance";
    EXPECT_TRUE(first->initialised);
}

TEST_F(SingletonTest, PersistentSingletonSurvivesSceneLoads) {
    engine::SceneManager::RegisterScene(
        "A", [](engine::Scene) { GameObject::Create("manager")->AddComponent<Kept>(); });
    engine::SceneManager::RegisterScene("B", [](engine::Scene) {});
    ASSERT_TRUE(engine::SceneManager::LoadScene("A"));
    Kept* kept = Kept::Instance();
    ASSERT_NE(kept, nullptr);
    ASSERT_TRUE(engine::SceneManager::LoadScene("B"));
    EXPECT_EQ(Kept::Instance(), kept);
    EXPECT_TRUE(kept->gameObject()->dontDestroyOnLoad());
}

TEST_F(SingletonTest, QuittingStopsRoutinesClearsTheInstanceAndDestroysTheObject) {
    auto* kept = GameObject::Create("manager")->AddComponent<Kept>();
    engine::Coroutine spin = kept->StartCoroutine(kept->Spin());
    // Taken before the shutdown, so the object can be checked afterwards without using kept.
    Ref<GameObject> obj(kept->gameObject());
    runtime->Shutdown();  // sends the quit notification
    EXPECT_TRUE(spin.done());
    // The pointer is cleared during the shutdown itself, while the object is checked only after a
    // further frame.
    EXPECT_EQ(Kept::Instance(), nullptr);
    Frames(1);
    EXPECT_FALSE(obj);
}

}  // namespace
