/*
 * Runs the first load behind the splash panel: show the panel, load the scene with activation held
 * back, release it at the held point, wait until it is done, make it active and hide the panel.
 * The object persists, so the coroutine goes on after a Single-mode load replaces the splash
 * scene.
 */
#include "game/core/splash_scene.h"

#include "engine/log.h"
#include "engine/scene.h"
#include "game/core/splash_loading.h"

namespace flipline {

namespace {
// A held-back load stops at 0.9; the progress is a sum of float steps, so allow for rounding.
constexpr float kHeldProgress = 0.9f - 1e-4f;
}  // namespace

void SplashScene::Start() {
    if (!IsRegistered() || started_) return;
    started_ = true;
    StartCoroutine(DOStart());
}

engine::Routine SplashScene::DOStart() {
    co_await engine::WaitForEndOfFrame();
    // autoHide is false: the 5 s only pace the bar, and the panel stays until HideLoading below.
    SplashLoading::ShowLoading(kMessage, kPanelSeconds, false);
    co_await engine::WaitForSeconds(kPollSeconds);

    const bool byName = !loadSceneName.empty();
    auto load = byName ? engine::SceneManager::LoadSceneAsync(loadSceneName, loadMode)
                       : engine::SceneManager::LoadSceneAsync(loadSceneIndex, loadMode);
    if (!load) {
        engine::Debug::LogError(kRefused);
        co_return;
    }
    load->setAllowSceneActivation(false);
    while (load->progress() < kHeldProgress)
        co_await engine::WaitForSeconds(kPollSeconds);
    load->setAllowSceneActivation(true);
    while (!load->isDone())
        co_await engine::WaitForSeconds(kPollSeconds);

    engine::Scene loaded = byName ? engine::SceneManager::GetSceneByName(loadSceneName)
                                  : engine::SceneManager::GetSceneByBuildIndex(loadSceneIndex);
    engine::SceneManager::SetActiveScene(loaded);
    SplashLoading::HideLoading();
}

}  // namespace flipline
