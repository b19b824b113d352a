/*
 * Loads and unloads scenes, either at once or spread over frames, and answers queries about them
 * through Scene handles. Queued requests wait in one queue that Step advances; a load ends in
 * Activate, which opens the scene and runs its builder, and an unload ends in UnloadNow, which
 * destroys the objects and drops the record. LoadNow goes straight to Activate and bypasses the
 * queue. The Scene and SceneManager methods hold no state of their own: they look everything up in
 * the current Runtime's SceneSystem.
 */
#include "engine/detail/scene_system.h"

#include <algorithm>

#include "engine/detail/world.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace engine {

namespace {
// Progress while loading; exactly 0.9 once the work is done (callers compare with 0.9).
float HeldProgress(int frames, int total) {
    // The finished case returns the literal 0.9f rather than a computed value, so no rounding can
    // spoil a comparison. With total 3 the steps give 0.3, 0.6 and then 0.9.
    return frames >= total ? 0.9f : 0.9f * float(frames) / float(total);
}
}  // namespace

SceneSystem::SceneSystem(Options options) : options_(options) {
    // The persistent scene has a record but is not put in open_, so Find knows it while
    // sceneCount, SetActive and QueueUnload leave it out. Its build index of -1 matches no
    // registered scene.
    scenes_[kPersistentHandle] = {"DontDestroyOnLoad", -1, true};
}

SceneSystem::~SceneSystem() = default;

SceneSystem& SceneSystem::Get() {
    return Runtime::Current().scenes();
}

// The position in registry_ is the build index. Registering a known name again replaces the
// builder in place and returns the old index, so indices already handed out stay valid.
int SceneSystem::Register(const std::string& name, SceneBuilder builder, int settleFrames) {
    int existing = BuildIndexOf(name);
    if (existing >= 0) {
        registry_[static_cast<size_t>(existing)] = {name, std::move(builder), settleFrames};
        return existing;
    }
    registry_.push_back({name, std::move(builder), settleFrames});
    return static_cast<int>(registry_.size()) - 1;
}

int SceneSystem::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < registry_.size(); ++i)
        if (registry_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AsyncOperation> SceneSystem::QueueLoad(int buildIndex, LoadSceneMode mode) {
    // Also catches the -1 that BuildIndexOf returns for an unknown name.
    if (buildIndex < 0 || buildIndex >= buildCount()) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    queue_.push_back({true, op, buildIndex, mode, -1, 0});
    return op;
}

std::shared_ptr<AsyncOperation> SceneSystem::QueueUnload(int handle) {
    auto it = std::find(open_.begin(), open_.end(), handle);
    if (it == open_.end()) return nullptr;
    // Unloads already queued count: the last scene must stay.
    int pending = 0;
    for (auto& q : queue_)
        pending += q.isLoad ? 0 : 1;
    // With 3 scenes open and 1 unload queued, 3 - 1 = 2 and another is accepted; with 2 queued the
    // result is 1 and the request returns null.
    if (static_cast<int>(open_.size()) - pending <= 1) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    queue_.push_back({false, op, -1, LoadSceneMode::Single, handle, 0});
    return op;
}

// Builds the scene before returning, even while queued operations are waiting; those keep their
// place and progress.
bool SceneSystem::LoadNow(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= buildCount()) return false;
    Activate(buildIndex, mode);
    return true;
}

void SceneSystem::SetProgress(AsyncOperation& op, float p) {
    op.progress_ = p;
}

void SceneSystem::Complete(AsyncOperation& op) {
    // Progress and the done flag are set before the event, so listeners see a finished operation.
    op.progress_ = 1.0f;
    op.isDone_ = true;
    op.completed.Invoke(&op);
}

// One operation at a time, in the order asked: a load held back from activation holds the
// queue, as the polling code of the game expects.
void SceneSystem::Step() {
    // Settling runs even when the queue is empty, and before the queue, so a scene activated in
    // this Step gets its first countdown in the next one. With settleFrames 2 it becomes loaded in
    // the second Step after its activation.
    for (auto& [handle, data] : scenes_)
        if (!data.loaded && data.settleFrames > 0 && --data.settleFrames == 0) data.loaded = true;
    if (queue_.empty()) return;
    // A deque keeps references to its elements valid across push_back, so callbacks run below may
    // queue further operations while head is in use.
    Op& head = queue_.front();
    if (head.isLoad)
        StepLoad(head);
    else
        StepUnload(head);
    // An operation that isn't done stays at the front and is advanced again by the next Step.
    if (head.op->isDone()) queue_.pop_front();
}

void SceneSystem::StepLoad(Op& op) {
    // The minimum of 1 keeps the division in HeldProgress away from zero. With loadFrames 3, Steps
    // 1 to 3 only raise the progress and Step 4 is the earliest that can activate.
    int total = std::max(1, options_.loadFrames);
    if (op.frames < total) {
        ++op.frames;
        SetProgress(*op.op, HeldProgress(op.frames, total));
        return;
    }
    // Checked anew in each Step, so the load rests at 0.9 until activation is allowed.
    if (!op.op->allowSceneActivation()) return;
    Activate(op.buildIndex, op.mode);
    Complete(*op.op);
}

void SceneSystem::StepUnload(Op& op) {
    auto it = std::find(open_.begin(), open_.end(), op.handle);
    // The scene may have been closed since the request, for instance by a Single load. The
    // operation then completes at once, so code waiting for it still goes on.
    if (it == open_.end()) {
        Complete(*op.op);
        return;
    }
    int total = std::max(1, options_.unloadFrames);
    if (op.frames < total) {
        ++op.frames;
        SetProgress(*op.op, HeldProgress(op.frames, total));
        return;
    }
    UnloadNow(op.handle);
    Complete(*op.op);
}

int SceneSystem::Activate(int buildIndex, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        // A copy is needed because UnloadNow erases from open_ while this loop runs.
        std::vector<int> old = open_;
        for (int h : old)
            UnloadNow(h);
    }
    // Handles count up and are not reused, so a Scene kept from an unloaded scene can't come to
    // mean a later one.
    int handle = nextHandle_++;
    const Registered& reg = registry_[static_cast<size_t>(buildIndex)];
    const std::string& name = reg.name;
    const SceneBuilder& builder = reg.builder;
    scenes_[handle] = {name, buildIndex, false, reg.settleFrames};
    open_.push_back(handle);
    // The scene becomes active before its builder runs, so activeChanged listeners are called
    // while it is still unbuilt. An additive load takes over only when no scene is active.
    if (mode == LoadSceneMode::Single || active_ < 0) SetActive(handle);

    World& w = World::Get();
    int previous = w.creationScene();
    w.setCreationScene(handle);
    // Within the batch, Awake is held back until the builder has finished, so components wake with
    // the whole scene in place.
    w.BeginBatch();
    try {
        if (builder) builder(Scene(handle));
    } catch (const std::exception& e) {
        // A builder that throws leaves its scene open with whatever it had made; the batch is
        // still closed and the loaded event still fires.
        Debug::LogException("Building scene '" + name + "' failed: " + e.what());
    }
    // Restored before EndBatch, so Awake callbacks released there run with the previous creation
    // scene set.
    w.setCreationScene(previous);
    w.EndBatch();
    // With settle frames pending, the loaded event below fires while isLoaded() is still false;
    // Step sets the flag later.
    scenes_[handle].loaded = reg.settleFrames <= 0;
    loaded.Invoke(Scene(handle), mode);
    return handle;
}

void SceneSystem::UnloadNow(int handle) {
    auto it = std::find(open_.begin(), open_.end(), handle);
    if (it == open_.end()) return;
    // Objects go first, while the scene is still open and has its record, so OnDestroy callbacks
    // can still query it.
    World::Get().DestroySceneObjects(handle);
    open_.erase(it);
    scenes_[handle].loaded = false;
    Scene gone(handle);
    if (active_ == handle) {
        // Cleared before SetActive, so activeChanged listeners receive handle -1 as the previous
        // scene. The scene that has been open longest takes over.
        active_ = -1;
        if (!open_.empty()) SetActive(open_.front());
    }
    // The record is erased only after the event, so listeners can still read the name and build
    // index of the scene that is going.
    unloaded.Invoke(gone);
    scenes_.erase(handle);
}

const SceneSystem::SceneData* SceneSystem::Find(int handle) const {
    auto it = scenes_.find(handle);
    return it == scenes_.end() ? nullptr : &it->second;
}

bool SceneSystem::SetActive(int handle) {
    const SceneData* s = Find(handle);
    // The scene must be open as well as known; a scene that is open but still settling is
    // accepted.
    if (!s || handle == kPersistentHandle ||
        std::find(open_.begin(), open_.end(), handle) == open_.end())
        return false;
    // Counts as success, but raises no event because nothing changes.
    if (active_ == handle) return true;
    Scene previous(active_);
    active_ = handle;
    activeChanged.Invoke(previous, Scene(handle));
    return true;
}

void SceneSystem::DestroyEverything() {
    // Shutting down is not a scene change: listeners may already be gone.
    loaded.Clear();
    unloaded.Clear();
    activeChanged.Clear();
    // Queued operations are dropped without completing, so their completed events are not raised
    // here.
    queue_.clear();
    std::vector<int> old = open_;
    for (int h : old)
        UnloadNow(h);
}

// ---- Scene handle ----

bool Scene::IsValid() const {
    // True from activation until the unload ends, settling included, and also for the persistent
    // scene.
    return SceneSystem::Get().Find(handle_) != nullptr;
}

bool Scene::isLoaded() const {
    auto* s = SceneSystem::Get().Find(handle_);
    return s && s->loaded;
}

const std::string& Scene::name() const {
    // A static string lets the function return a reference even when the scene is gone.
    static const std::string none;
    auto* s = SceneSystem::Get().Find(handle_);
    return s ? s->name : none;
}

int Scene::buildIndex() const {
    auto* s = SceneSystem::Get().Find(handle_);
    return s ? s->buildIndex : -1;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    return World::Get().RootsOfScene(handle_);
}

// ---- SceneManager facade ----

int SceneManager::RegisterScene(const std::string& name, SceneBuilder builder, int settleFrames) {
    return SceneSystem::Get().Register(name, std::move(builder), settleFrames);
}

bool SceneManager::HasScene(const std::string& name) {
    return SceneSystem::Get().BuildIndexOf(name) >= 0;
}

int SceneManager::sceneCountInBuildSettings() {
    return SceneSystem::Get().buildCount();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                             LoadSceneMode mode) {
    int index = SceneSystem::Get().BuildIndexOf(name);
    // Checked here rather than left to QueueLoad, so that the log can give the name.
    if (index < 0) {
        Debug::LogError("Scene '" + name +
                        "' couldn't be loaded because it has not been added to the build "
                        "settings");
        return nullptr;
    }
    return SceneSystem::Get().QueueLoad(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto op = SceneSystem::Get().QueueLoad(buildIndex, mode);
    if (!op)
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because it has not been added to the build "
                        "settings");
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    return SceneSystem::Get().QueueUnload(scene.handle());
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    return UnloadSceneAsync(GetSceneByName(name));
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    // An unknown name becomes index -1, which LoadNow rejects; the caller gets false and nothing
    // is logged here.
    return SceneSystem::Get().LoadNow(SceneSystem::Get().BuildIndexOf(name), mode);
}

int SceneManager::sceneCount() {
    return static_cast<int>(SceneSystem::Get().openScenes().size());
}

Scene SceneManager::GetSceneAt(int index) {
    auto& open = SceneSystem::Get().openScenes();
    if (index < 0 || index >= static_cast<int>(open.size())) return Scene();
    return Scene(open[static_cast<size_t>(index)]);
}

Scene SceneManager::GetActiveScene() {
    return Scene(SceneSystem::Get().activeHandle());
}

bool SceneManager::SetActiveScene(Scene scene) {
    return SceneSystem::Get().SetActive(scene.handle());
}

Scene SceneManager::GetSceneByName(const std::string& name) {
    // Searches open scenes in the order they were opened, so if one scene is open twice, the
    // earlier copy is returned.
    for (int h : SceneSystem::Get().openScenes())
        if (Scene(h).name() == name) return Scene(h);
    return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (int h : SceneSystem::Get().openScenes())
        if (Scene(h).buildIndex() == buildIndex) return Scene(h);
    return Scene();
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
    return SceneSystem::Get().loaded;
}
Event<Scene>& SceneManager::sceneUnloaded() {
    return SceneSystem::Get().unloaded;
}
Event<Scene, Scene>& SceneManager::activeSceneChanged() {
    return SceneSystem::Get().activeChanged;
}

}  // namespace engine
