#pragma once
// The level scenes: each holds the race controller, the race camera, the crash effect, the
// bike's input source and, when the screens are not already up, the in-race screen.
#include <memory>
#include <string>

#include "engine/scene.h"

namespace flipline {

class LevelController;
struct GhostTrack;

inline constexpr const char* kDemoScene = "LevelDemo";
// Every hazard and moving piece in a row, to ride through them all.
inline constexpr const char* kHazardsScene = "LevelHazards";
inline constexpr const char* kHazardsLevel = "level_hazards";

struct RaceSceneOptions {
    // A level file to race whatever the selection says (the demo scene).
    std::string levelOverride;
    // Build the in-race screen when none exists.
    bool withScreen = true;
    // A ghost riding this run beside the bike (race_ghost.h).
    std::shared_ptr<const GhostTrack> ghost;
    // The game's levels: keep the player's best runs and ride the best as a ghost while the
    // setting is on.
    bool keepBests = false;
};

// Builds a level scene's objects into the scene being built; returns its controller.
LevelController* BuildRaceScene(const RaceSceneOptions& options);

// Registers "LevelDemo", "LevelHazards" and "Level1".."LevelN" (N: the authored levels) with
// the engine.
void RegisterRaceScenes();

}  // namespace flipline
