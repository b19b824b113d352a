#pragma once
// How a race ended, as the race command prints it (one JSON line) and a replay keeps it.
#include <optional>
#include <string>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace flipline {

class LevelController;

struct RaceResult {
    // "finished", "crashed", or "timeout" (no end within the time limit).
    std::string outcome = "timeout";
    int level = 0;
    int bike = 0;
    int rider = 0;
    std::string levelFile;
    float time = 0.0f;
    int stars = 0;
    int flips = 0;
    // The bike's main body when the run was over.
    engine::Vector2 position;
    std::optional<engine::Vector3> crash;
    std::string crashObject;
    long steps = 0;

    bool finished() const { return outcome == "finished"; }
};

// The result of the controller's race as it stands.
RaceResult ResultOf(const LevelController& race);
// One line of JSON; floats written so that they read back bit for bit.
std::string ResultJson(const RaceResult& result);
// Shortest text that reads back as the same float.
std::string FloatText(float v);

}  // namespace flipline
