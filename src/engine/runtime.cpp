/*
 * Runs one engine per thread and backs the static time functions. The constructor registers the
 * run and builds its parts; Run then repeats RunFrame and PaceFrame until the app is quitting, and
 * shuts down. RunFrame starts with AdvanceTime, which fills the TimeState that the fixed steps,
 * the tweens and the Time getters read. Static callers find their run through a thread-local
 * pointer, or through a process-wide one while a single run exists. The destructor takes things
 * down in a fixed order, with the run still reachable until its end.
 */
#include "engine/runtime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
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

// The engine running on this thread: every run lives on its own thread and sees only itself.
thread_local Runtime* t_current = nullptr;

// Every engine running in the process, and the one a helper thread (a service's worker, a
// thread handing work to the main thread) reaches when there is exactly one.
std::mutex g_runningMutex;
std::vector<Runtime*> g_running;
// Atomic so that TryCurrent can read it without taking the mutex; it is written under the lock,
// together with the list.
std::atomic<Runtime*> g_only{nullptr};

void Enter(Runtime* r) {
    std::lock_guard lock(g_runningMutex);
    g_running.push_back(r);
    // With two runs a helper thread could not tell which one is meant, so the pointer goes null;
    // when one of them leaves, the other becomes reachable again.
    g_only = g_running.size() == 1 ? g_running.front() : nullptr;
}

void Leave(Runtime* r) {
    std::lock_guard lock(g_runningMutex);
    std::erase(g_running, r);
    g_only = g_running.size() == 1 ? g_running.front() : nullptr;
}

std::string DefaultDataDir() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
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
    Runtime* r = TryCurrent();
    if (!r) throw std::logic_error("engine used with no Runtime running");
    return *r;
}

// The calling thread's own run wins, so several runs side by side do not disturb each other; null
// means neither lookup found one.
Runtime* Runtime::TryCurrent() {
    return t_current ? t_current : g_only.load();
}

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
    // Thrown before anything is registered, so the run already on this thread stays current.
    if (t_current) throw std::logic_error("a Runtime is already running on this thread");
    t_current = this;
    Enter(this);

    app_ = std::make_unique<AppState>();
    app_->identifier = options_.identifier;
    app_->productName = options_.productName;
    app_->version = options_.version;
    app_->dataPath = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
    app_->allowExternalOpen = options_.allowExternalOpen;
    // Must come before the logger and the settings store, whose files lie in this folder.
    files::EnsureDirectory(app_->dataPath);

    Logger::Options logOptions;
    logOptions.toStderr = options_.logToStderr;
    if (options_.logToFile) logOptions.filePath = files::Join(app_->dataPath, "flipline.log");
    logger_ = std::make_shared<Logger>(logOptions);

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

// Objects go first, while routines, tweens and services still exist for their teardown code. The
// thread pointer is cleared last, so destructors that run here can still call Current().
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
    // This drops just the map's references. The order list still holds the services, so they die
    // in the loop below: made A, B, C, they go C, B, A.
    services_.clear();
    while (!serviceOrder_.empty())
        serviceOrder_.pop_back();  // last made, first gone
    Leave(this);
    t_current = nullptr;
}

void Runtime::Shutdown() {
    if (shutDown_) return;
    // Set before the quit message, so a handler that calls Shutdown again returns at once, and the
    // destructor does nothing more after Run.
    shutDown_ = true;
    world_->SendApplicationQuit();
    // Saved after the quit handlers, so settings they change are written too.
    if (settings_->dirty()) settings_->Save();
}

// The old source is destroyed here, so references obtained earlier from random() must not be used
// afterwards.
void Runtime::setRandom(std::unique_ptr<RandomSource> r) {
    random_ = std::move(r);
}

void Runtime::AddSystem(FrameSystem* system) {
    systems_.push_back(system);
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](FrameSystem* a, FrameSystem* b) { return a->order() < b->order(); });
}

// A copy: systems may join or leave while the frame runs them.
std::vector<FrameSystem*> Runtime::SystemsNow() const {
    return systems_;
}

// A loop already under way works on its copy and still calls the removed system, which must
// therefore live until that loop ends.
void Runtime::RemoveSystem(FrameSystem* system) {
    std::erase(systems_, system);
}

void Runtime::AdvanceTime() {
    TimeState& t = *time_;
    double raw = clock_->FrameTime();
    t.unscaledDeltaTime = static_cast<float>(raw);
    // The cap applies before the scale: a raw 0.5 s with a cap of 0.25 and a scale of 2 gives 0.5
    // s of game time. The unscaled values take the raw time uncapped.
    t.deltaTime = static_cast<float>(std::min(raw, double(t.maximumDeltaTime)) * t.timeScale);
    t.unscaledTime += raw;
    t.time += t.deltaTime;
    t.accumulator += t.deltaTime;
    ++t.frameCount;
}

// Spends the accumulated game time in whole steps and keeps the rest for later frames: with a step
// of 0.02, a frame of 0.05 runs two steps and leaves 0.01. The step is read once, so a change made
// during the loop applies from the next frame.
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
        // Cleared before the routines resume, so Time::deltaTime() gives them the frame's delta,
        // not the fixed step.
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
    // Second pass, so objects made during the fixed steps are started before this frame's Update.
    world_->RunPendingStarts();
    world_->Update();
    routines_->ResumeFrameWaits();
    tweens_->Update(TweenUpdate::Normal, time_->deltaTime, time_->unscaledDeltaTime);
    world_->LateUpdate();
    tweens_->Update(TweenUpdate::Late, time_->deltaTime, time_->unscaledDeltaTime);
    for (FrameSystem* s : SystemsNow())
        s->Render();
    routines_->ResumeEndOfFrame();
    // Kept until after drawing and the end-of-frame waits, so queued objects still exist for both.
    world_->ProcessDestroyQueue();
    for (FrameSystem* s : SystemsNow())
        s->EndFrame();
}

void Runtime::RunFrames(int count) {
    for (int i = 0; i < count && !app_->quitting; ++i)
        RunFrame();
}

void Runtime::RunForSeconds(double seconds) {
    double end = time_->time + seconds;
    // Bounded so a time scale of 0 cannot spin for ever.
    long guard = static_cast<long>(seconds / options_.frameTime * 4.0) + 1000;
    while (time_->time + 1e-9 < end && !app_->quitting && guard-- > 0)
        RunFrame();
}

// Sleeps off what is left of the frame: at a target of 50, a frame that took 5 ms waits about 15
// ms. A late frame does not wait, and its delay is not made up later.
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
    // Read after Shutdown, so a quit handler can still change it.
    return app_->exitCode;
}

// ---- Time facade ----

namespace {
// Throws, through Current(), when no run can be found, and so do the Time functions below.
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
void Time::setTimeScale(float scale) {
    // A negative scale becomes 0, so game time cannot run backwards. The new scale counts from the
    // next AdvanceTime.
    T().timeScale = scale < 0.0f ? 0.0f : scale;
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
void Time::setFixedDeltaTime(float step) {
    // Zero or less is ignored: a step of 0 would never use up the accumulator, and RunFixedSteps
    // would not end.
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
    // Asks the clock directly, whereas the other getters return values stored in TimeState.
    return static_cast<float>(Runtime::Current().clock().Now());
}

}  // namespace engine
