#include "game/core/game_scenes.h"

#include "engine/log.h"
#include "engine/scene_manager.h"

namespace flipline {

void RegisterGameScenes() {
    // Scenes join here as their subsystems arrive.
}

bool StartGame(const GameSetup& setup) {
    RegisterGameScenes();
    std::string first = setup.firstScene;
    if (first.empty()) {
        if (engine::SceneManager::sceneCountInBuildSettings() == 0) {
            engine::Debug::LogWarning("[Flipline] no scenes yet");
            return true;
        }
        return engine::SceneManager::LoadSceneAsync(0) != nullptr;
    }
    if (!engine::SceneManager::HasScene(first)) {
        engine::Debug::LogError("[Flipline] unknown scene '" + first + "'");
        return false;
    }
    return engine::SceneManager::LoadSceneAsync(first) != nullptr;
}

}  // namespace flipline
