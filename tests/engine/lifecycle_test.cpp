/*
 * Pins down the order in which components are woken, started, updated, disabled and destroyed, and
 * how object trees, searches and scene loads treat them. A recording component appends each
 * callback to one global list, and the tests drain that list between steps, so every comparison
 * sees only the events since the previous drain. Some callbacks run inside the call that causes
 * them, while others wait for a frame, and many tests check the list on both sides of a frame to
 * tell the two apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object_template.h"
#include "engine/scene_manager.h"
#include "support/runtime_fixture.h"

using namespace engine;

namespace {

// Shared by all recorders, so it shows the order of callbacks across objects as well as within
// one. It outlives each test and has to be cleared in SetUp.
std::vector<std::string> g_events;

// Writes "label:Callback" for each callback. The label is read at the moment of the call, so
// changing it affects later entries only.
class Recorder : public Behaviour {
  public:
    std::string label = "r";
    void Awake() override { g_events.push_back(label + ":Awake"); }
    void OnEnable() override { g_events.push_back(label + ":OnEnable"); }
    void Start() override { g_events.push_back(label + ":Start"); }
    void FixedUpdate() override { g_events.push_back(label + ":FixedUpdate"); }
    void Update() override { g_events.push_back(label + ":Update"); }
    void LateUpdate() override { g_events.push_back(label + ":LateUpdate"); }
    void OnDisable() override { g_events.push_back(label + ":OnDisable"); }
    void OnDestroy() override { g_events.push_back(label + ":OnDestroy"); }
};

// Finds the sibling at Awake time: the whole tree of a template exists before anything wakes.
class SiblingFinder : public Behaviour {
  public:
    bool foundAtAwake = false;
    // Awake is the earliest point at which this can be asked, so a true result means the sibling
    // was already there before any waking began.
    void Awake() override { foundAtAwake = transform()->parent()->Find("second") != nullptr; }
};

class LifecycleTest : public testing_support::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        g_events.clear();
    }
    Recorder* Make(const std::string& label, Transform* parent = nullptr) {
        auto* g = GameObject::Create(label, parent);
        auto* r = g->AddComponent<Recorder>();
        r->label = label;  // set after Awake for plain creation; Awake used the default label
        return r;
    }
    // Returns the events so far and empties the list, so calling it with the result ignored simply
    // discards the setup noise.
    std::vector<std::string> Take() {
        auto e = g_events;
        g_events.clear();
        return e;
    }
};

TEST_F(LifecycleTest, FirstFrameRunsStartBeforeFixedUpdateThenUpdateThenLateUpdate) {
    auto* g = GameObject::Create("a");
    g->AddComponent<Recorder>();
    // Both callbacks have already run when AddComponent returns on an active object; no frame is
    // needed.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    Frames(1);  // one 1/60 s frame = one 1/60 s fixed step
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, AddedToInactiveObjectWakesOnlyWhenActivated) {
    auto* g = GameObject::Create("a");
    g->SetActive(false);
    // On an inactive object nothing is called at this point, and the two frames that follow must
    // leave the list empty too.
    g->AddComponent<Recorder>();
    Frames(2);
    EXPECT_TRUE(Take().empty());
    g->SetActive(true);
    // Waking happens inside SetActive, while Start still waits for the next frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take().front(), "r:Start");
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotStartOrUpdate) {
    auto* g = GameObject::Create("a");
    g->SetActive(false);
    auto* r = g->AddComponent<Recorder>();
    // The object is inactive while this is set, so the component is already disabled when it first
    // wakes. On an active object, OnEnable would have run inside AddComponent.
    r->setEnabled(false);
    g->SetActive(true);
    Frames(2);
    // Awake depends on the object being active, not on the component being enabled.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:Awake"}));
    r->setEnabled(true);
    Frames(1);
    // Start was held back until the component was enabled, and it still comes before the first
    // fixed step.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:OnEnable", "r:Start", "r:FixedUpdate",
                                                "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndReactivatingEnablesThem) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Recorder>();
    Frames(1);
    Take();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched by its parent, which is how it knows to come back when the
    // parent does.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:OnDisable"}));
    Frames(1);
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:OnEnable"}));  // Start does not run twice
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto* g = GameObject::Create("doomed");
    auto* r = g->AddComponent<Recorder>();
    // The reference follows the object's life and tests false once the object is gone, unlike the
    // raw pointer, which must not be used after the destroying frame.
    Ref<GameObject> ref(g);
    Frames(1);
    Take();
    // This only marks the object; its pointers stay usable until the frame has run.
    Object::Destroy(g);
    EXPECT_TRUE(ref) << "still alive until the frame ends";
    EXPECT_TRUE(g->destroyRequested());
    EXPECT_EQ(r->gameObject(), g);
    Frames(1);
    EXPECT_FALSE(ref);
    // A destroy request skips the rest of the frame's updates, then disables and destroys.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:OnDisable", "r:OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsForGameTime) {
    auto* g = GameObject::Create("later");
    Ref<GameObject> ref(g);
    Object::Destroy(g, 0.5f);
    // The first run stops at 0.45 s, short of the 0.5 s delay, and the second brings the total to
    // 0.55 s, just past it.
    runtime->RunForSeconds(0.45);
    EXPECT_TRUE(ref);
    runtime->RunForSeconds(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent->transform());
    Ref<GameObject> childRef(child);
    Object::Destroy(parent);
    Frames(1);
    EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    auto* g = GameObject::Create("keep");
    auto* r = g->AddComponent<Recorder>();
    // Passing a component instead of its object removes that component alone.
    Object::Destroy(r);
    Frames(1);
    EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(g->transform(), nullptr);
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateStartOnTheNextFrame) {
    struct Spawner : Behaviour {
        bool spawned = false;
        void Update() override {
            // Without this guard a new object would be created on every frame.
            if (spawned) return;
            spawned = true;
            // Awake and OnEnable run inside AddComponent under the default label; "late" applies
            // from Start onwards.
            GameObject::Create("late")->AddComponent<Recorder>()->label = "late";
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    Frames(1);
    auto first = Take();
    EXPECT_EQ(std::count(first.begin(), first.end(), "r:Update"), 0);
    Frames(1);
    auto second = Take();
    ASSERT_FALSE(second.empty());
    // Start is the first event of the second frame, so the new component did not join the frame it
    // was created in.
    EXPECT_EQ(second.front(), "late:Start");
}

TEST_F(LifecycleTest, TemplateTreeExistsBeforeAnyAwake) {
    auto tmpl = ObjectTemplate::FromFactory("root", [](GameObject& root) {
        auto* first = GameObject::Create("first", root.transform());
        // Created this way outside a template, the component would wake inside AddComponent,
        // before "second" exists on the next line, and the search would fail.
        first->AddComponent<SiblingFinder>();
        GameObject::Create("second", root.transform());
    });
    GameObject* root = tmpl.Instantiate();
    auto* finder = root->transform()->Find("first")->GetComponent<SiblingFinder>();
    ASSERT_NE(finder, nullptr);
    EXPECT_TRUE(finder->foundAtAwake);
}

TEST_F(LifecycleTest, FindsComponentsInChildrenParentsAndScene) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root->transform());
    auto* leaf = GameObject::Create("leaf", mid->transform());
    auto* r = leaf->AddComponent<Recorder>();
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
    // The search upwards includes the starting object, so the leaf finds its own Transform and not
    // its parent's.
    EXPECT_EQ(leaf->GetComponentInParent<Transform>(), leaf->transform());
    mid->SetActive(false);
    // The leaf is itself switched on but sits below an inactive object, so the default search
    // skips it; passing true includes it.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Recorder>(true), r);
    // A slash walks down one level per name, and the path is found even though "mid" is inactive.
    EXPECT_EQ(root->transform()->Find("mid/leaf"), leaf->transform());
}

TEST_F(LifecycleTest, PersistentObjectsSurviveASingleSceneLoad) {
    SceneManager::RegisterScene("A", [](Scene) { GameObject::Create("inA"); });
    SceneManager::RegisterScene("B", [](Scene) { GameObject::Create("inB"); });
    ASSERT_TRUE(SceneManager::LoadScene("A"));
    auto* keeper = GameObject::Create("keeper");
    // Without this mark the object would belong to scene A and go away with it when B is loaded.
    Object::DontDestroyOnLoad(keeper);
    Ref<GameObject> inA(GameObject::Find("inA"));
    ASSERT_TRUE(SceneManager::LoadScene("B"));
    // The blocking load has already removed the old scene's objects by the time it returns; no
    // frame is run in between.
    EXPECT_FALSE(inA);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_NE(GameObject::Find("inB"), nullptr);
    EXPECT_TRUE(keeper->dontDestroyOnLoad());
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndOthersStillRun) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("t")->AddComponent<Thrower>();
    GameObject::Create("r")->AddComponent<Recorder>();
    // The capture has to exist before the frame runs, or the logged exception would be missed.
    LogCapture log;
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "boom"));
    auto e = Take();
    // The other object's Update must still be recorded; an exception that escaped the update pass
    // would have ended the frame before this check.
    EXPECT_NE(std::find(e.begin(), e.end(), "r:Update"), e.end());
}

}  // namespace
