#pragma once
// The game's scenes and how a run begins.
#include <string>

namespace flipline {

struct GameSetup {
    std::string firstScene;        // empty: the normal start
    std::string remoteConfigPath;  // remote tuning values file, if given
    std::string adNetworkPath;     // the ad network's settings file, if given
    std::string language;          // the language to speak from now on, if given
};

// Registers every scene of the game with the engine (build order fixed here).
void RegisterGameScenes();
// Registers the scenes and opens the first one; false (logged) when it does not exist.
bool StartGame(const GameSetup& setup);

}  // namespace flipline
