#pragma once
// The splash scene's object: puts up the splash panel, loads the main scene in the background
// and makes it the active scene once it is in. It and its panel live for the whole run.
#include <string>

#include "engine/routine.h"
#include "engine/scene_manager.h"
#include "game/core/singleton.h"

namespace flipline {

class SplashLoading;

class SplashScene : public PersistentSingleton<SplashScene> {
  public:
    // Scene data.
    SplashLoading* loadingScreen = nullptr;
    engine::LoadSceneMode loadMode = engine::LoadSceneMode::Single;
    // Used when loadSceneName is empty.
    int loadSceneIndex = 1;
    std::string loadSceneName;

    static constexpr const char* kMessage = "Init data, please wait...!";
    static constexpr float kPanelSeconds = 5.0f;
    static constexpr float kPollSeconds = 0.25f;
    static constexpr const char* kRefused =
        "Couldn't be loaded because it has not been added to the build settings. To add a scene "
        "to the build settings use the menu File->Build Settings...";

  protected:
    void Start() override;

  private:
    engine::Routine DOStart();
    bool started_ = false;
};

}  // namespace flipline
