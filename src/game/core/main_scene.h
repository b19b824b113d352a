#pragma once
// The main scene: the managers kept for the whole run and the UI canvas with every screen.
#include <string>

#include "engine/scene.h"

namespace flipline {

inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kMainScene = "Main";

struct MainSceneSetup {
    std::string dataFolder;        // the catalogue files
    std::string remoteConfigPath;  // remote tuning values; empty: the data folder's file
    std::string adNetworkPath;     // the ad network's settings; empty: the data folder's file
};

void BuildMainScene(engine::Scene scene, const MainSceneSetup& setup);
void BuildSplashScene(engine::Scene scene);

}  // namespace flipline
