/*
 * Keeps one content scene at position 1 beside the main scene at position 0 and swaps it in a
 * coroutine: unload the old one, add the new one, wait until it is loaded, make it active and
 * report through the callback. LoadScene and Unload run these steps on the one registered instance
 * and do nothing without it.
 */
#include "game/core/scene_helper.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "game/core/helpers.h"

namespace flipline {

using engine::SceneManager;

namespace {

void Report(const SceneHelper::Callback& cb, bool ok) {
    if (cb) cb(ok);
}

// Frame by frame until progress reaches 0.9, then until done.
engine::Routine WaitForOperation(std::shared_ptr<engine::AsyncOperation> op) {
    auto reached = [op] { return op->progress() >= 0.9f; };
    auto done = [op] { return op->isDone(); };
    co_await engine::WaitUntil(reached);
    co_await engine::WaitUntil(done);
}

}  // namespace

void SceneHelper::Awake() {
    if (instance_ && instance_ != this) {
        // A duplicate leaves before it adds listeners, and its OnDestroy does not touch the first
        // instance's registration.
        engine::Object::Destroy(gameObject());
        return;
    }
    instance_ = this;
    // Only a root object is marked; under a parent such as Managers, the parent's own marking
    // decides.
    if (!transform()->parent()) engine::Object::DontDestroyOnLoad(gameObject());
    loadedListener_ = SceneManager::sceneLoaded().Add([](engine::Scene s, engine::LoadSceneMode) {
        engine::Debug::Log("OnSceneLoaded: " + s.name());
    });
    unloadedListener_ = SceneManager::sceneUnloaded().Add(
        [](engine::Scene s) { engine::Debug::Log("OnSceneUnloaded: " + s.name()); });
}

void SceneHelper::OnDestroy() {
    if (instance_ != this) return;
    instance_ = nullptr;
    SceneManager::sceneLoaded().Remove(loadedListener_);
    SceneManager::sceneUnloaded().Remove(unloadedListener_);
}

void SceneHelper::LoadScene(const std::string& sceneName, Callback callback) {
    if (!instance_) return;
    // This returns before the coroutine ends, so DOLoadScene takes the name and the callback by
    // value; references could dangle.
    instance_->StartCoroutine(DOLoadScene(sceneName, std::move(callback)));
}

engine::Routine SceneHelper::DOLoadScene(std::string sceneName, Callback callback) {
    co_await Helpers::GetWait(0.25f);
    // With the main scene and the garage open the count is 2: the garage at position 1 goes, and
    // the scene added next takes that position.
    if (SceneManager::sceneCount() >= 2) {
        auto unload = SceneManager::UnloadSceneAsync(SceneManager::GetSceneAt(1));
        if (!unload) {
            Report(callback, false);
            co_return;
        }
        co_await WaitForOperation(unload);
        co_await Helpers::GetWait(0.25f);
    }
    auto load = SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    if (!load) {
        Report(callback, false);
        co_return;
    }
    // Must come before the wait: a load with activation held back stops at 0.9 and never becomes
    // done.
    load->setAllowSceneActivation(true);
    co_await WaitForOperation(load);
    co_await Helpers::GetWait(0.25f);
    if (SceneManager::sceneCount() < 2) {
        co_await Helpers::GetWait(0.25f);
        Report(callback, true);
        co_return;
    }
    engine::Scene scene = SceneManager::GetSceneAt(1);
    co_await engine::WaitForEndOfFrame();
    float waited = 0.0f;
    while (!scene.isLoaded()) {
        if (waited >= kActivationTimeout) {
            Report(callback, false);
            co_return;
        }
        co_await engine::NextFrame();
        waited += engine::Time::deltaTime();
    }
    if (!SceneManager::SetActiveScene(scene)) {
        engine::Debug::LogError("[SceneHelper] could not make '" + scene.name() + "' active");
        Report(callback, false);
        co_return;
    }
    co_await Helpers::GetWait(0.25f);
    Report(callback, true);
}

void SceneHelper::Unload(int index) {
    if (instance_) instance_->StartCoroutine(DOUnload(index));
}

engine::Routine SceneHelper::DOUnload(int index) {
    // An index past the last scene skips the unload but still makes scene 0 active; a refused
    // unload ends the routine with the active scene unchanged.
    if (index < SceneManager::sceneCount()) {
        auto op = SceneManager::UnloadSceneAsync(SceneManager::GetSceneAt(index));
        if (!op) co_return;
        co_await WaitForOperation(op);
        co_await Helpers::GetWait(0.25f);
    }
    SceneManager::SetActiveScene(SceneManager::GetSceneAt(0));
    co_await Helpers::GetWait(0.25f);
}

}  // namespace flipline
