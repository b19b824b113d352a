/*
 * Puts one race under a test's control. SetUp writes a level file into the data directory and
 * lists that directory first among the resource roots, StartRace then builds the session that
 * plays it, and RunUntil and its relatives advance frames. Input goes in through `touch` and
 * results come back through `flow`, so a test sets one and reads the other. A derived SetUp has to
 * call this one before StartRace, because the level file and the flow must already be in place.
 */
#pragma once
// A fresh engine with a small test level beside the shipped ones (flat ground, the start gate,
// a checkpoint at x = 25 and the finish at x = 70), a recording flow and touch input the test
// holds; one frame is one physics step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bike/bike_physics.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/resources.h"
#include "game/race/level_controller.h"
#include "game/race/race_flow.h"
#include "game/race/race_selection.h"
#include "game/race/race_session.h"
#include "support/runtime_fixture.h"

namespace race_testing {

// A button stays pressed from the moment a test sets its field until the test clears it; frames do
// not reset it.
struct HeldTouch : bike::ITouchInputSource {
    bool gas = false, brake = false, ccw = false, cw = false;
    bool GasPressed() const override { return gas; }
    bool BrakePressed() const override { return brake; }
    bool RotateCounterClockwisePressed() const override { return ccw; }
    bool RotateClockwisePressed() const override { return cw; }
};

struct RecordingFlow : flipline::RaceFlow {
    int completes = 0, loses = 0, gates = 0;
    // -1 tells "never reported" apart from a finish with zero stars or zero flips.
    int star = -1, flip = -1, failLocation = 0;
    bool useAds = false;
    std::string objName;
    int revives = 1;
    void OnCompleteLevel(int s, int f) override {
        ++completes;
        star = s;
        flip = f;
    }
    void OnLose(bool ads, int location, const std::string& obj) override {
        ++loses;
        useAds = ads;
        failLocation = location;
        objName = obj;
    }
    void OpenSingleAction() override { ++gates; }
    int reviveFreeCount() const override { return revives; }
    void UseRevive() override { --revives; }
    bool isOnRace() const override { return true; }
};

inline const char* kTestLevel = R"({
  "format": "flipline-level", "version": 1,
  "root": {"name": "TestLevel",
    "components": [{"type": "Level", "startPoint": "StartGate/Spawn", "startAnim": "StartGate"}],
    "children": [
      {"name": "Ground", "components": [{"type": "Terrain",
        "points": [[-30, 0], [0, 0], [100, 0], [200, 0], [300, 0]]}]},
      {"name": "StartGate", "piece": "start_gate"},
      {"name": "Checkpoint", "piece": "checkpoint", "position": [25, 0.45, 0]},
      {"name": "Finish", "piece": "finish_line", "position": [70, 0, 0]}
    ]}})";

class RaceTest : public testing_support::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        levels_ = dataDir + "/res";
        std::filesystem::create_directories(levels_ + "/levels");
        std::vector<std::string> roots = engine::Resources::roots();
        // The existing roots stay in the list behind the new one, so the shipped levels can still
        // be found.
        roots.insert(roots.begin(), levels_);
        engine::Resources::SetRoots(roots);
        WriteLevel("test_level", kTestLevel);
        flipline::SetRaceFlow(&flow);
    }
    void TearDown() override {
        // The session was given a pointer to `touch` and runs on the engine, so it goes before
        // either is torn down.
        session.reset();
        flipline::SetRaceFlow(nullptr);
        RuntimeTest::TearDown();
    }

    void WriteLevel(const std::string& name, const std::string& text) {
        // The unnamed stream closes at the end of the statement, so the text is on disk before a
        // race can load it.
        std::ofstream(levels_ + "/levels/" + name + ".json") << text;
    }

    // A race of `levelFile` as level `index` (its star times from the catalogue unless set).
    flipline::LevelController* StartRace(const std::string& levelFile = "test_level", int index = 2,
                                         const flipline::LevelStarConfig* stars = nullptr) {
        flipline::RaceSessionOptions o;
        o.selection = flipline::SelectionFromCatalogues(flipline::ShippedCatalogues(), index);
        if (stars) o.selection.level.levelStarConfig = *stars;
        o.levelFile = levelFile;
        o.input = useTouch ? &touch : nullptr;
        o.withScreen = withScreen;
        // A second call in the same test builds the new session before the old one is destroyed;
        // the controller returned earlier must not be used after that.
        session = std::make_unique<flipline::RaceSession>(o);
        session->Begin();
        return session->controller();
    }
    // Frames until `done` holds; false when it never did.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        // One last look, so that a condition met by the final frame still counts.
        return done();
    }
    bool UntilRacing(flipline::LevelController* race) {
        return RunUntil([race] { return race->isRacing && !race->isEndGame; });
    }
    static bike::BikePhysics* Bike(flipline::LevelController* race) {
        return race->bikeController.get();
    }
    static float BikeX(flipline::LevelController* race) { return Bike(race)->Position().x; }
    // Adding a half rounds to the nearest frame at 60 a second: 0.6 s becomes 36.5 and is cut to
    // 36, even if the product falls just under 36.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    HeldTouch touch;
    // Off: the race reads its own buttons and keys.
    bool useTouch = true;
    bool withScreen = false;
    RecordingFlow flow;
    std::unique_ptr<flipline::RaceSession> session;

  private:
    std::string levels_;
};

}  // namespace race_testing
