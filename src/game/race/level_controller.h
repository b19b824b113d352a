#pragma once
// Runs one race: builds the level, spawns the bike and rider, steps the physics itself (one
// fixed step per physics step, only while racing), runs the timer from the first input,
// counts flips in the air, keeps the last checkpoint, ends the run on a crash or at the
// finish, rates the finish and reports both to the flow. Pause, resume and revive go through
// it.
//
// The race's own timeline (spawn delay, end delay, the timer and the flip check) counts fixed
// steps, so a run is the same in the window and headless; the controls acting in each step can
// be recorded (onStep, onStepped) and fed back (inputOverride).
#include <functional>
#include <optional>
#include <string>

#include "bike/bike_input.h"
#include "engine/event.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object.h"
#include "engine/object_template.h"
#include "engine/routine.h"
#include "game/core/enums.h"
#include "game/core/singleton.h"
#include "game/race/race_rules.h"
#include "game/race/race_selection.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace bike {
class BikePhysics;
}

namespace flipline {

class BC_Camera;
class IRaceScreen;
class Level;
class LevelEffect;

// One physics step of a race, as it is over: its number (from 0, across revives), the controls
// that acted in it and whether the race clock ran in it.
struct RaceStep {
    long index = 0;
    bike::BikeControls controls;
    bool clockRan = false;
};

class LevelController : public StaticInstance<LevelController> {
  public:
    static constexpr float kSpawnDelay = 1.0f;
    static constexpr float kEndDelay = 3.0f;
    static constexpr float kSavePointLift = 0.5f;
    static constexpr float kCrashImpulse = 500.0f;

    // Scene data.
    engine::Ref<BC_Camera> cameraman;
    engine::Ref<LevelEffect> levelEffect;
    // What to race; taken from the player's data (or the shipped catalogues) when unset. A run
    // from the queue (QueuedRides) sets the bike's upgrade levels to its own.
    std::optional<RaceSelection> selection;
    // A level file to race instead of the selection's (the demo scene).
    std::string levelOverride;
    // Controls instead of the on-screen buttons (replays, bots); non-owning.
    const bike::ITouchInputSource* inputOverride = nullptr;
    // Called after each physics step with the controls that acted in it (0-based step).
    std::function<void(long step, const bike::BikeControls&)> onStep;
    // Raised after each physics step, once the race has taken it in (the bodies stand where
    // the step left them).
    engine::Event<const RaceStep&> onStepped;

    // State.
    engine::Ref<bike::BikePhysics> bikeController;
    engine::Ref<Level> level;
    engine::Ref<engine::GameObject> CarObject;
    float timeCount = 0.0f;
    engine::Vector2 lastCheckpoint;
    bool isRacing = false;
    bool isEndGame = false;
    int starCount = 0;
    int flipCount = 0;
    float timeCountIntheAir = 0.0f;
    FlipCounter flips;
    bool haveNewSavePoint = false;
    IRaceScreen* controlUI = nullptr;

    // What happened, for whoever reads the result.
    enum class Outcome { None, Finished, Crashed };
    Outcome outcome = Outcome::None;
    engine::Vector3 crashPosition;
    std::string crashObject;
    // The level file that was built (the demo when the chosen one was refused).
    std::string loadedLevel;
    // Physics steps of this race, across revives.
    long raceSteps() const { return steps_; }
    // The 3 s after a crash or the finish.
    bool settling() const { return endDelay_.running(); }
    // Paused by the pause button (and not resumed or respawned since).
    bool pausedByPlayer() const { return pausedByPlayer_; }
    // Where a revive brings the rider back: the number of the last checkpoint reached,
    // counted along the level from 1, or 0 for the start.
    int reviveCheckpoint() const { return haveNewSavePoint ? savePointNumber_ : 0; }

    void OnlevelLoaded();
    void SavePoint(engine::Transform* savePoint);
    void OnDead(engine::Vector3 position, const std::string& objName);
    void OnCompleteLevel();
    void OnPauseClick();
    void OnResume();
    void OnRevive();
    void OnRestartGame();
    void OnTutorialDone(TutorialID id);

    const RaceSelection& race() const { return *selection; }

  protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

  private:
    engine::Routine StartGame();
    bool SpawnLevel();
    engine::Routine SpawnBike(engine::Vector2 position, bool isStart);
    engine::Routine DelayEndGame();
    engine::Routine AutoInput(TutorialID id);
    void Step();
    // The race's bookkeeping after a step; true when the clock ran.
    bool TakeStep(bike::BikePhysics* bike);
    void CheckSpin();
    void CheckSound();
    void FlipAction();
    void EnsureSelection();
    engine::Vector2 StartPosition() const;

    // The bike as selected, fitted and upgraded; made when the bike is first placed.
    std::optional<engine::ObjectTemplate> bikeTemplate_;
    long steps_ = 0;
    // The current jump in whole steps (so a jump of exactly a second reads exactly 1).
    long airSteps_ = 0;
    bool pausedByPlayer_ = false;
    int savePointNumber_ = 0;
    engine::Coroutine endDelay_;
    engine::Coroutine spawn_;
    engine::Coroutine tutorial_;
};

}  // namespace flipline
