/*
 * Drives a race from scene start to its end state. Start takes over physics stepping and launches
 * StartGame, which settles the selection and builds the level; OnlevelLoaded then starts
 * SpawnBike, and that routine sets isRacing when its delay is over. From then on FixedUpdate runs
 * Step, which simulates, does the clock and jump bookkeeping in TakeStep and tells the listeners.
 * A crash or a finish sets isEndGame and starts DelayEndGame, and a revive or restart leads back
 * into SpawnBike. The handlers are gated by isRacing and isEndGame, so the order in which those
 * two change matters.
 */
#include "game/race/level_controller.h"

#include <cctype>

#include "bike/bike_physics.h"
#include "bike/outline.h"
#include "engine/game_object.h"
#include "engine/graphics/sky_gradient.h"
#include "engine/log.h"
#include "engine/object_template.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/audio/sound_fx.h"
#include "game/data/data_manager.h"
#include "game/race/bc_camera.h"
#include "game/race/bc_mobile_button.h"
#include "game/race/check_point.h"
#include "game/race/level.h"
#include "game/race/level_effect.h"
#include "game/race/level_file.h"
#include "game/race/queued_rides.h"
#include "game/race/race_flow.h"
#include "game/race/race_screen.h"
#include "game/race/race_screen_builder.h"
#include "game/race/race_templates.h"
#include "game/race/race_waits.h"
#include "game/race/start_point.h"

namespace flipline {

namespace {

// "Level7" -> 7; anything else -> 1.
int LevelIndexOfScene(const std::string& scene) {
    const std::string prefix = "Level";
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test. The bare word "Level" has no digits to convert and gives 1 as well.
    if (scene.rfind(prefix, 0) != 0 || scene.size() == prefix.size()) return 1;
    // One character that is no digit rejects the whole name, so "Level7b" gives 1 and not 7. The
    // cast keeps isdigit defined for characters with negative values.
    for (size_t i = prefix.size(); i < scene.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(scene[i]))) return 1;
    return std::stoi(scene.substr(prefix.size()));
}

}  // namespace

void LevelController::Awake() {
    StaticInstance<LevelController>::Awake();
}

void LevelController::Start() {
    // With automatic simulation off, the bodies move when Step calls Simulate, so clearing
    // isRacing is enough to stop the world.
    engine::Physics2D::setAutoSimulation(false);
    StartCoroutine(StartGame());
}

// Takes the first source that yields a selection: one already set, the player's data, then the
// shipped catalogues at the index read from the scene's name. On return the selection holds a
// value, which SpawnLevel, SpawnBike and OnDead rely on when they dereference it.
void LevelController::EnsureSelection() {
    if (!selection)
        if (DataManager* dm = DataManager::Instance()) selection = SelectionFromData(*dm);
    if (!selection) {
        int index = LevelIndexOfScene(gameObject()->scene().name());
        try {
            selection = SelectionFromCatalogues(ShippedCatalogues(), index);
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("[LevelController] ") + e.what());
            selection = RaceSelection{};
        }
    }
    // The list holds just the chosen rider; SpawnBike later looks the template up by that rider's
    // raceTemplate name.
    CharacterDatas riders;
    riders.listCharacter = {selection->rider};
    RegisterRiderTemplates(riders);
}

engine::Routine LevelController::StartGame() {
    timeCount = 0.0f;
    starCount = 0;
    flipCount = 0;
    // The game's in-race screen may still be on its way in (hidden) when the race starts.
    if (!controlUI) controlUI = FindRaceScreen();
    // Must come before the two calls below, which both read the selection.
    EnsureSelection();
    if (controlUI) controlUI->OnStartGame(selection->levelIndex);
    SpawnLevel();
    co_await engine::WaitForEndOfFrame();
}

// Tries the wanted level and then the demo level, and returns true at the first that builds. A
// failure is logged and the loop moves on to the next name; false means that the demo level failed
// too. A levelOverride that is not empty takes the place of the selection's own template.
bool LevelController::SpawnLevel() {
    std::string wanted = levelOverride.empty() ? selection->level.levelTemplate : levelOverride;
    for (const std::string& name : {wanted, std::string(kDemoLevel)}) {
        try {
            LevelAsset asset = LoadLevelAsset(name);
            engine::GameObject* root = asset.levelTemplate.Instantiate(transform());
            level = root->GetComponent<Level>();
            loadedLevel = name;
            level->GenMesh();
            return true;
        } catch (const LevelLoadError& e) {
            engine::Debug::LogError(std::string("[LevelController] level refused: ") + e.what());
        } catch (const engine::TemplateError& e) {
            engine::Debug::LogError(std::string("[LevelController] level refused: ") + name + ": " +
                                    e.what());
        } catch (const std::exception& e) {
            // A gap in the checks still ends in the demo level, never in a race with no level.
            engine::Debug::LogError(std::string("[LevelController] level failed: ") + name + ": " +
                                    e.what());
        }
        // When the demo was the wanted level, it is already the first name in the list, and
        // stopping here keeps it from being tried a second time.
        if (name == kDemoLevel) break;
        engine::Debug::LogWarning("[LevelController] racing " + std::string(kDemoLevel) +
                                  " instead of " + wanted);
    }
    return false;
}

// Gives the origin when there is no level or no start point, so callers need no check of their
// own.
engine::Vector2 LevelController::StartPosition() const {
    engine::Transform* start = level ? level->startPoint() : nullptr;
    return start ? start->position().xy() : engine::Vector2{};
}

// Tells the camera how far the ground stretches before there is a bike to follow, then spawns at
// the start. The earlier spawn is stopped first, so a repeated call cannot leave two spawns
// running side by side.
void LevelController::OnlevelLoaded() {
    if (BC_Camera* cam = cameraman.get())
        if (auto span = level ? level.get()->GroundSpan() : std::nullopt)
            cam->SetWorldSpan(span->first, span->second);
    StopCoroutine(spawn_);
    spawn_ = StartCoroutine(SpawnBike(StartPosition(), true));
}

// Replaces the bike in three stages with waits between them: a paused bike is built and wired to
// its input, then the rider is dressed and the camera aimed, and after kSpawnDelay the bike is
// released. The level's start animation runs only when isStart is true; a revive at a checkpoint
// passes false. The step count, the clock and the flip count are not reset here.
engine::Routine LevelController::SpawnBike(engine::Vector2 position, bool isStart) {
    // Cleared before anything else, so FixedUpdate does not step the world while the routine waits
    // with a bike that is not ready.
    isRacing = false;
    isEndGame = false;
    pausedByPlayer_ = false;
    outcome = Outcome::None;
    lastCheckpoint = position;
    if (engine::GameObject* old = CarObject.get()) {
        engine::Object::Destroy(old);
        CarObject.reset();
        bikeController.reset();
        if (BC_Camera* cam = cameraman.get()) cam->ClearTarget();
    }
    if (!inputOverride) {
        // The queue is asked only while no input is set, so a replay or bot already in
        // inputOverride stays in charge over later respawns.
        inputOverride = QueuedRides::Get().TakeFor(*this);
        // A recorded run rides the bike it was recorded on, upgrades and all.
        if (const Replay* ride = inputOverride ? QueuedRides::Get().riding() : nullptr) {
            ApplyUpgrades(ride->upgrades, selection->bike);
            bikeTemplate_.reset();
        }
    }
    if (!bikeTemplate_) bikeTemplate_ = MakeRaceBikeTemplate(selection->bike, selection->parts());
    engine::GameObject* car = bikeTemplate_->Instantiate(transform());
    car->transform()->setPosition({position.x, position.y, 0.0f});
    CarObject = car;
    bike::BikePhysics* bike = car->GetComponent<bike::BikePhysics>();
    bikeController = bike;
    // The bodies were made where the template was built; put them where the bike now stands,
    // so everything that reads them before the first step (camera, revive point) agrees.
    for (engine::Rigidbody2D* rb : bike->AllBodies())
        rb->setPosition(rb->transform()->position().xy());
    // The bike stays paused through the dressing and the spawn delay, until the release at the
    // end.
    bike->SetPaused(true);
    const bike::ITouchInputSource* input = inputOverride;
    if (!input) input = BC_MobileButton::Instance();
    bike->SetTouchInput(input);
    // TakeStep runs the clock once firstInput is true, so clearing it makes the clock wait for the
    // first press on this bike.
    bike->ClearFirstInput();
    co_await engine::WaitForEndOfFrame();

    engine::Ref<bike::BikePhysics> held(bike);
    if (const engine::ObjectTemplate* rider =
            engine::TemplateLibrary::Find(selection->rider.raceTemplate))
        bike->DressRider(*rider);
    else
        engine::Debug::LogError("[LevelController] no rider template '" +
                                selection->rider.raceTemplate + "'");
    // Outlines that stand out from this level's sky.
    if (auto* sky = engine::FindObjectOfType<engine::SkyGradient>(); sky && held)
        bike::SetOutlineColor(*held->gameObject(), bike::OutlineFor(sky->topColor));
    if (BC_Camera* cam = cameraman.get()) cam->SetTarget(bike->riderTorso());
    if (isStart && level) level->StartAnim(bike);
    co_await WaitFixedSeconds(kSpawnDelay);

    // The bike can be destroyed during the delay. The reference is then empty, and the routine
    // ends without starting a race.
    if (!held) co_return;
    if (SoundFX* fx = SoundFX::Instance()) fx->startSnd();
    held->SetPaused(false);
    // Jump state left from the previous ride would otherwise count towards the first flip or the
    // first landing sound of this one.
    flips.Clear();
    timeCountIntheAir = 0.0f;
    airSteps_ = 0;
    // Set last, because it is what lets FixedUpdate begin to step.
    isRacing = true;
}

void LevelController::FixedUpdate() {
    if (isRacing) Step();
}

// The controls are read after Simulate and passed to onStep before the bookkeeping, and onStepped
// is raised after it, when clockRan and the counters are up to date. Steps go on during the end
// delay, but TakeStep then returns false and clockRan stays false.
void LevelController::Step() {
    bike::BikePhysics* bike = bikeController.get();
    RaceStep step;
    step.index = steps_;
    // The bike reads its controls as the step begins; what it read is what acted.
    engine::Physics2D::Simulate(engine::Time::fixedDeltaTime());
    if (bike) step.controls = bike->controls();
    if (bike && onStep) onStep(steps_, step.controls);
    ++steps_;
    step.clockRan = TakeStep(bike);
    onStepped.Invoke(step);
}

bool LevelController::TakeStep(bike::BikePhysics* bike) {
    // FixedUpdate has tested isRacing already, but the state may have changed during Simulate or
    // onStep. The bikeController reference is tested beside the pointer because the pointer was
    // fetched before the step.
    if (!isRacing || isEndGame || !bike || !bikeController) return false;
    float dt = engine::Time::fixedDeltaTime();
    bool clockRan = bike->firstInput();
    if (clockRan) timeCount += dt;
    if (bike->InAir()) {
        // Multiplying a whole count avoids the rounding error that adding dt again and again would
        // gather: with a step of 0.02 s, 50 steps in the air give 1 s.
        timeCountIntheAir = static_cast<float>(++airSteps_) * dt;
        CheckSpin();
    } else {
        // The sound check reads the length of the jump that just ended and then zeroes it.
        // Clearing the flips keeps a half-finished turn from carrying over into the next jump.
        CheckSound();
        flips.Clear();
    }
    return clockRan;
}

void LevelController::Update() {
    // The text stops changing at isEndGame, as the clock does, so the player goes on seeing the
    // time that was rated.
    if (isRacing && !isEndGame && controlUI) controlUI->SetTimerText(timeCount);
}

// Hands the direction of the body's right-hand axis to the flip counter, whose answer above zero
// means a flip. One step adds at most one flip, however large that answer is.
void LevelController::CheckSpin() {
    engine::Rigidbody2D* body = bikeController ? bikeController->mainBody() : nullptr;
    if (!body) return;
    engine::Vector3 r = body->transform()->right();
    if (flips.InAir({r.x, r.y}) > 0) FlipAction();
}

// Runs on each grounded step, yet a jump is judged once: the reset below leaves no air time for
// the grounded steps that follow.
void LevelController::CheckSound() {
    if (IsLongJump(timeCountIntheAir))
        if (SoundFX* fx = SoundFX::Instance()) fx->LandingSnd();
    timeCountIntheAir = 0.0f;
    airSteps_ = 0;
}

void LevelController::FlipAction() {
    ++flipCount;
    if (SoundFX* fx = SoundFX::Instance()) fx->FlipSound();
    if (controlUI) controlUI->FlipAnim();
}

void LevelController::SavePoint(engine::Transform* savePoint) {
    if (!savePoint) return;
    haveNewSavePoint = true;
    engine::Vector3 p = savePoint->position();
    // The lift sets the respawned bike a little above the marker: a checkpoint at (40, 3) is kept
    // as (40, 3.5).
    lastCheckpoint = {p.x, p.y + kSavePointLift};
    // Counted along the level, whatever order the level file lists its checkpoints in.
    savePointNumber_ = 1;
    // Adds one for each checkpoint further left. With checkpoints at x 10, 30 and 50, reaching the
    // one at 30 gives number 2.
    if (level)
        for (CheckPoint* c : level->checkPoints())
            if (c->transform() != savePoint && c->transform()->position().x < p.x)
                ++savePointNumber_;
}

// The first hit ends the run; later ones are dropped because isEndGame is set by then. isRacing
// stays true, so the physics keeps stepping through the end delay and the crash can play out.
void LevelController::OnDead(engine::Vector3 position, const std::string& objName) {
    if (!isRacing || isEndGame) return;
    bike::BikePhysics* bike = bikeController.get();
    // The bike's own place is preferred for the fail location, and the place of the hit stands in
    // when there is no bike.
    float bikeX = position.x;
    if (bike) {
        bike->SetPaused(true);
        bike->DetachRider();
        bike->ApplyImpulse({0.0f, kCrashImpulse});
        bikeX = bike->mainBody() ? bike->mainBody()->position().x : bike->Position().x;
    }
    if (LevelEffect* fx = levelEffect.get()) fx->DeadAnim(position);
    // The outcome and the crash details are filled in before the flow is told, so they can be read
    // from within that call.
    outcome = Outcome::Crashed;
    crashPosition = position;
    crashObject = objName;
    bool useAds = haveNewSavePoint && selection->playerLevel != 1;
    CurrentRaceFlow().OnLose(useAds, FailLocation(bikeX), objName);
    isEndGame = true;
    endDelay_ = StartCoroutine(DelayEndGame());
}

// Has the same gate as OnDead, so whichever comes first, crash or finish, decides the run.
void LevelController::OnCompleteLevel() {
    if (isEndGame || !isRacing) return;
    CurrentRaceFlow().OpenSingleAction();
    isEndGame = true;
    if (SoundFX* fx = SoundFX::Instance()) fx->WinSound();
    // timeCount no longer grows at this point, since TakeStep returns early once isEndGame is set.
    starCount = RateFinish(timeCount, selection->level.levelStarConfig, selection->levelIndex);
    outcome = Outcome::Finished;
    CurrentRaceFlow().OnCompleteLevel(starCount, flipCount);
    endDelay_ = StartCoroutine(DelayEndGame());
}

// Lets the world run on for kEndDelay and then stops it. settling() is true while this routine
// runs, and OnRevive may cut it short.
engine::Routine LevelController::DelayEndGame() {
    co_await WaitFixedSeconds(kEndDelay);
    isRacing = false;
    if (bike::BikePhysics* bike = bikeController.get()) bike->SetPaused(true);
}

// Clearing isRacing stops the physics and the clock together. A pause is refused once the run has
// ended, so it cannot interfere with the end delay.
void LevelController::OnPauseClick() {
    if (!isRacing || isEndGame) return;
    isRacing = false;
    pausedByPlayer_ = true;
    if (bike::BikePhysics* bike = bikeController.get()) {
        bike->SetPaused(true);
        bike->SetBodiesDynamic(false);
    }
}

void LevelController::OnResume() {
    if (isRacing) return;
    isRacing = true;
    pausedByPlayer_ = false;
    if (bike::BikePhysics* bike = bikeController.get()) {
        bike->SetPaused(false);
        // A bike still on the start carrier stays held until the carrier lets go.
        StartPoint* start = level ? level->startAnim() : nullptr;
        if (!start || !start->holdingBike()) bike->SetBodiesDynamic(true);
    }
}

void LevelController::OnRevive() {
    if (!isEndGame) return;
    // A revive during the end delay ends the delay at once, as if it had run out, so the
    // respawn is neither swallowed nor frozen by the delay's last step.
    if (endDelay_.running()) {
        StopCoroutine(endDelay_);
        // OnRestartGame returns at once while isRacing is true, so the branch without a checkpoint
        // depends on this line.
        isRacing = false;
    }
    if (haveNewSavePoint) {
        StopCoroutine(spawn_);
        spawn_ = StartCoroutine(SpawnBike(lastCheckpoint, false));
        if (level) level->ResetAnimation();
    } else {
        OnRestartGame();
    }
    CurrentRaceFlow().UseRevive();
}

// Goes through from a pause, after the end delay or during a spawn, since isRacing is false in all
// three. A spawn still under way is replaced by the new one.
void LevelController::OnRestartGame() {
    if (isRacing) return;
    if (level) level->ResetLevel();
    StopCoroutine(spawn_);
    spawn_ = StartCoroutine(SpawnBike(StartPosition(), true));
}

void LevelController::OnTutorialDone(TutorialID id) {
    if (id != TutorialID::Brake && id != TutorialID::FlipLeft && id != TutorialID::FlipRight)
        return;
    StopCoroutine(tutorial_);
    tutorial_ = StartCoroutine(AutoInput(id));
}

// Presses a control on the player's behalf. The brake is held for one second; a flip is held for
// up to two seconds and let go earlier if flips.spinStep reaches 2. Both use unscaled time, so a
// slowed game clock does not lengthen the hold.
engine::Routine LevelController::AutoInput(TutorialID id) {
    engine::Ref<bike::BikePhysics> bike = bikeController.get();
    if (!bike) co_return;
    if (id == TutorialID::Brake) {
        bike->automaticBrake = true;
        co_await engine::WaitForSecondsRealtime(1.0f);
        if (bike) bike->automaticBrake = false;
        co_return;
    }
    bool& flag = id == TutorialID::FlipLeft ? bike->automaticRotateCounterClockwise
                                            : bike->automaticRotateClockwise;
    flag = true;
    double until = engine::Time::unscaledTimeAsDouble() + 2.0;
    while (bike && engine::Time::unscaledTimeAsDouble() < until && flips.spinStep != 2)
        co_await engine::NextFrame();
    // The flag is a reference into the bike, so it may be written only while the bike still
    // exists.
    if (bike) flag = false;
}

}  // namespace flipline
