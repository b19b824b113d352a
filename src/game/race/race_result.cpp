/*
 * Copies the state of a race controller into a plain RaceResult and prints that as JSON. ResultOf
 * only reads the controller, and the values it takes stay valid after the race is gone. FloatText
 * also serves the replay writer, so both outputs write floats by one rule.
 */
#include "game/race/race_result.h"

#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "bike/bike_physics.h"
#include "engine/physics/rigidbody2d.h"
#include "game/race/level_controller.h"

namespace flipline {

// Tries 6 to 9 significant digits and stops at the first text that reads back equal; nine are
// enough for every finite float. 0.1f stops at "0.1", a third needs eight: "0.33333334".
std::string FloatText(float v) {
    char buf[32];
    for (int precision = 6; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
}

RaceResult ResultOf(const LevelController& race) {
    RaceResult r;
    switch (race.outcome) {
        case LevelController::Outcome::Finished:
            r.outcome = "finished";
            break;
        case LevelController::Outcome::Crashed:
            r.outcome = "crashed";
            break;
        case LevelController::Outcome::None:
            // A race that is still running also reads as a timeout, so call this once the run is
            // over.
            r.outcome = "timeout";
            break;
    }
    if (race.selection) {
        r.level = race.selection->levelIndex;
        r.bike = race.selection->bike.index;
        r.rider = race.selection->rider.index;
    }
    r.levelFile = race.loadedLevel;
    r.time = race.timeCount;
    // Stars count only for a finish, whatever `starCount` holds.
    r.stars = race.outcome == LevelController::Outcome::Finished ? race.starCount : 0;
    r.flips = race.flipCount;
    // Without a bike or main body the position keeps its default.
    if (bike::BikePhysics* b = race.bikeController.get())
        if (engine::Rigidbody2D* body = b->mainBody()) r.position = body->position();
    if (race.outcome == LevelController::Outcome::Crashed) {
        r.crash = race.crashPosition;
        r.crashObject = race.crashObject;
    }
    r.steps = race.raceSteps();
    return r;
}

// Widening 0.1f straight to a double would print 0.10000000149011612; going through its short text
// prints 0.1.
std::string ResultJson(const RaceResult& r) {
    // Raw numbers keep the floats exact in the text.
    auto num = [](float v) { return nlohmann::json::parse(FloatText(v)); };
    nlohmann::ordered_json j;
    j["result"] = r.outcome;
    j["level"] = r.level;
    j["bike"] = r.bike;
    j["rider"] = r.rider;
    j["levelFile"] = r.levelFile;
    j["time"] = num(r.time);
    j["stars"] = r.stars;
    j["flips"] = r.flips;
    j["position"] = {num(r.position.x), num(r.position.y)};
    if (r.crash) {
        j["crash"] = {{"x", num(r.crash->x)}, {"y", num(r.crash->y)}, {"object", r.crashObject}};
    } else {
        // The key is written even without a crash, so readers can rely on it being there.
        j["crash"] = nullptr;
    }
    j["steps"] = r.steps;
    return j.dump();
}

}  // namespace flipline
