/*
 * Builds one engine run, drives its frames and tears it down again. The constructor publishes the
 * instance through g_current, which the Time facade looks up on each call, so those calls throw
 * when no run exists. RunFrame first advances the shared TimeState, then hands control to scenes,
 * world, routines and tweens in a fixed order. Run, RunFrames and RunForSeconds are loops around
 * it that stop once the app state says quitting.
 */
#include "engine/runtime.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "engine/clock.h"
#include "engine/detail/app_state.h"
#include "engine/detail/routine_scheduler.h"
#include "engine/detail/scene_system.h"
#include "engine/detail/settings_store.h"
#include "engine/detail/world.h"
#include "engine/dispatcher.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween/tween_system.h"

namespace engine {

namespace {

Runtime* g_current = nullptr;  // the one running engine

// An empty variable counts as unset and the search moves on. The last resort is relative to the
// working directory.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return files::Join(xdg, "flipline");
    if (const char* home = std::getenv("HOME"); home && *home)
        return files::Join(home, ".local/share/flipline");
    return "flipline-data";
}

uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

Runtime& Runtime::Current() {
    if (!g_current) throw std::logic_error("engine used with no Runtime running");
    return *g_current;
}

Runtime* Runtime::TryCurrent() {
    return g_current;
}

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
    if (g_current) throw std::logic_error("a Runtime is already running");
    // Published before the parts are made, so their constructors can already reach Current(); the
    // parts created further down are still null then.
    g_current = this;

    app_ = std::make_unique<AppState>();
    app_->identifier = options_.identifier;
    app_->productName = options_.productName;
    app_->version = options_.version;
    app_->dataPath = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
    app_->allowExternalOpen = options_.allowExternalOpen;
    // The log file and settings.json live in this folder, so it has to exist before either is
    // opened.
    files::EnsureDirectory(app_->dataPath);

    Logger::Options logOptions;
    logOptions.toStderr = options_.logToStderr;
    if (options_.logToFile) logOptions.filePath = files::Join(app_->dataPath, "flipline.log");
    logger_ = std::make_unique<Logger>(logOptions);

    time_ = std::make_unique<TimeState>();
    if (options_.deterministic)
        clock_ = std::make_unique<FixedStepClock>(options_.frameTime);
    else
        clock_ = std::make_unique<WallClock>();
    random_ =
        std::make_unique<SeededRandom>(options_.randomSeed ? options_.randomSeed : ClockSeed());
    settings_ = std::make_unique<SettingsStore>(files::Join(app_->dataPath, "settings.json"));
    dispatcher_ = std::make_unique<DispatchQueue>();
    routines_ = std::make_unique<RoutineScheduler>();
    tweens_ = std::make_unique<TweenSystem>();
    world_ = std::make_unique<World>();
    scenes_ = std::make_unique<SceneSystem>(
        SceneSystem::Options{options_.sceneLoadFrames, options_.sceneUnloadFrames});
}

// Quit handlers and object teardown run first, while the parts they may call still exist.
// g_current is cleared last for the same reason. Parts not reset here, such as the logger and the
// clock, go after the body.
Runtime::~Runtime() {
    Shutdown();
    scenes_->DestroyEverything();
    world_->DestroyAll();
    routines_->StopAll();
    tweens_->KillAll(false);
    scenes_.reset();
    world_.reset();
    tweens_.reset();
    routines_.reset();
    systems_.clear();
    // Destroys no service yet: serviceOrder_ holds a second reference to each, and the loop below
    // lets go of them in reverse.
    services_.clear();
    while (!serviceOrder_.empty())
        serviceOrder_.pop_back();  // last made, first gone
    g_current = nullptr;
}

// The flag is set before the handlers run, so a nested call, or the destructor after Run, does
// nothing. Saving comes second to catch settings changed by quit handlers.
void Runtime::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    world_->SendApplicationQuit();
    if (settings_->dirty()) settings_->Save();
}

// Destroys the previous source, so references obtained earlier from random() must not be used
// afterwards.
void Runtime::setRandom(std::unique_ptr<RandomSource> r) {
    random_ = std::move(r);
}

// The pointer is not owned; the system must outlive its membership.
void Runtime::AddSystem(FrameSystem* system) {
    systems_.push_back(system);
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](FrameSystem* a, FrameSystem* b) { return a->order() < b->order(); });
}

// A copy: systems may join or leave while the frame runs them.
std::vector<FrameSystem*> Runtime::SystemsNow() const {
    return systems_;
}

// A system that leaves during a pass still gets its call in that pass, because the loop walks a
// copy.
void Runtime::RemoveSystem(FrameSystem* system) {
    std::erase(systems_, system);
}

// The cap applies before the scale. A raw 0.5 s frame with a cap of 1/3 and a scale of 2 gives
// deltaTime 0.667, while unscaled time still gains 0.5.
void Runtime::AdvanceTime() {
    TimeState& t = *time_;
    double raw = clock_->FrameTime();
    t.unscaledDeltaTime = static_cast<float>(raw);
    t.deltaTime = static_cast<float>(std::min(raw, double(t.maximumDeltaTime)) * t.timeScale);
    t.unscaledTime += raw;
    t.time += t.deltaTime;
    t.accumulator += t.deltaTime;
    ++t.frameCount;
}

// Spends the game time gathered in the accumulator in whole steps and carries the rest over. With
// a 1/60 step, 0.04 s gives two steps and leaves about 0.0067. The step is read once, so a new
// length counts from the next frame.
void Runtime::RunFixedSteps() {
    TimeState& t = *time_;
    // A small tolerance keeps a 60 Hz step from drifting a frame behind a 60 Hz frame rate.
    const double step = t.fixedDeltaTime;
    while (t.accumulator + 1e-9 >= step) {
        t.accumulator -= step;
        t.fixedTime += step;
        t.inFixedStep = true;
        world_->FixedUpdate();
        for (FrameSystem* s : SystemsNow())
            s->FixedStep(static_cast<float>(step));
        tweens_->Update(TweenUpdate::Fixed, float(step), float(step));
        // Cleared before the routines resume, so they read the frame's deltaTime and not the fixed
        // step.
        t.inFixedStep = false;
        routines_->ResumeFixedUpdate();
    }
}

void Runtime::RunFrame() {
    AdvanceTime();
    for (FrameSystem* s : SystemsNow())
        s->BeginFrame();
    dispatcher_->Drain();
    scenes_->Step();
    world_->ProcessDueDestroys(time_->time);
    world_->RunPendingStarts();
    RunFixedSteps();
    // Repeated so that objects made during the fixed steps are started before their first Update.
    world_->RunPendingStarts();
    world_->Update();
    routines_->ResumeFrameWaits();
    tweens_->Update(TweenUpdate::Normal, time_->deltaTime, time_->unscaledDeltaTime);
    world_->LateUpdate();
    tweens_->Update(TweenUpdate::Late, time_->deltaTime, time_->unscaledDeltaTime);
    for (FrameSystem* s : SystemsNow())
        s->Render();
    routines_->ResumeEndOfFrame();
    world_->ProcessDestroyQueue();
    for (FrameSystem* s : SystemsNow())
        s->EndFrame();
}

void Runtime::RunFrames(int count) {
    for (int i = 0; i < count && !app_->quitting; ++i)
        RunFrame();
}

// Counts game time and does not pace frames. For 2 seconds at 1/60 the guard allows about 1480
// frames.
void Runtime::RunForSeconds(double seconds) {
    double end = time_->time + seconds;
    // Bounded so a time scale of 0 cannot spin for ever.
    long guard = static_cast<long>(seconds / options_.frameTime * 4.0) + 1000;
    while (time_->time + 1e-9 < end && !app_->quitting && guard-- > 0)
        RunFrame();
}

// Sleeps for what is left of the frame. At 50 frames per second, a frame begun at 3.000 and done
// at 3.012 sleeps 0.008 s. A late frame does not sleep, and its delay is not made up later.
void Runtime::PaceFrame(double frameStart) {
    if (!clock_->paced() || app_->targetFrameRate <= 0) return;
    double target = frameStart + 1.0 / app_->targetFrameRate;
    double now = clock_->Now();
    if (target > now) std::this_thread::sleep_for(std::chrono::duration<double>(target - now));
}

int Runtime::Run() {
    while (!app_->quitting) {
        double start = clock_->Now();
        RunFrame();
        PaceFrame(start);
    }
    Shutdown();
    return app_->exitCode;
}

// ---- Time facade ----

namespace {
TimeState& T() {
    return Runtime::Current().time();
}
}  // namespace

float Time::deltaTime() {
    return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::timeScale() {
    return T().timeScale;
}
// Negative scales become 0: game time can stop but not run backwards.
void Time::setTimeScale(float scale) {
    T().timeScale = scale < 0.0f ? 0.0f : scale;
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
// Zero and negative steps are ignored, since RunFixedSteps could never use up its accumulator with
// them.
void Time::setFixedDeltaTime(float step) {
    if (step > 0.0f) T().fixedDeltaTime = step;
}
float Time::maximumDeltaTime() {
    return T().maximumDeltaTime;
}
void Time::setMaximumDeltaTime(float t) {
    if (t > 0.0f) T().maximumDeltaTime = t;
}
double Time::timeAsDouble() {
    return T().time;
}
double Time::unscaledTimeAsDouble() {
    return T().unscaledTime;
}
// Counts whole steps taken; game time not yet spent stays in the accumulator.
float Time::fixedTime() {
    return static_cast<float>(T().fixedTime);
}
long Time::frameCount() {
    return T().frameCount;
}
bool Time::inFixedTimeStep() {
    return T().inFixedStep;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(Runtime::Current().clock().Now());
}

}  // namespace engine
