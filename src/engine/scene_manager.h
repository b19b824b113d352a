#pragma once
// Named scenes with build indices, made by registered builder functions, loaded over frames.
#include <functional>
#include <memory>
#include <string>

#include "engine/event.h"
#include "engine/scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// Progress of a load or unload. A load stops at 0.9 until activation is allowed.
class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return isDone_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void setAllowSceneActivation(bool v) { allowActivation_ = v; }
    Event<AsyncOperation*> completed;

  private:
    friend class SceneSystem;
    float progress_ = 0.0f;
    bool isDone_ = false;
    bool allowActivation_ = true;
};

using SceneBuilder = std::function<void(Scene)>;

class SceneManager {
  public:
    // Build index = order of registration (0, 1, 2, ...).
    // `settleFrames`: frames after activation before the scene reports itself loaded (content
    // that streams in after the objects exist).
    static int RegisterScene(const std::string& name, SceneBuilder builder, int settleFrames = 0);
    static bool HasScene(const std::string& name);
    static int sceneCountInBuildSettings();

    // Null (and an error line) when the scene is unknown.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Null when the scene is not loaded or is the last loaded scene.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    // Loads at once (tools and tests); false for an unknown scene.
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

    // Loaded scenes, in the order they were opened.
    static int sceneCount();
    static Scene GetSceneAt(int index);
    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneByName(const std::string& name);
    static Scene GetSceneByBuildIndex(int buildIndex);

    static Event<Scene, LoadSceneMode>& sceneLoaded();
    static Event<Scene>& sceneUnloaded();
    static Event<Scene, Scene>& activeSceneChanged();
};

}  // namespace engine
