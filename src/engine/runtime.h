#pragma once
// The running engine: owns the objects, scenes, routines, tweens, settings and services of one
// run, and drives the frame. At most one Runtime runs on a thread at a time (tests make their
// own); runs on other threads are wholly apart from it (headless races side by side).
//
// Frame order:
//   begin-frame systems (window, input) -> main-thread queue -> scene loads -> due destroys
//   -> Start -> fixed steps (FixedUpdate, fixed systems, fixed-update waits)
//   -> Start -> Update -> routine waits -> tweens -> LateUpdate -> drawing systems
//   -> end-of-frame waits -> deferred destruction -> end-frame systems
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class World;
class SceneSystem;
class RoutineScheduler;
class TweenSystem;
class SettingsStore;
class Logger;
class DispatchQueue;
class RandomSource;
class Clock;
struct AppState;
struct TimeState;

// A part of the platform that joins the frame (window, input, physics, audio, drawing).
class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    // Systems run in ascending order (ties: the order they joined).
    virtual int order() const { return 0; }
    virtual void BeginFrame() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void Render() {}
    virtual void EndFrame() {}
};

struct RuntimeOptions {
    std::string identifier = "com.flipline.game";
    std::string productName = "Flipline";
    std::string version = "1.0.0";
    // Empty: $XDG_DATA_HOME/flipline (or ~/.local/share/flipline).
    std::string dataDir;
    // Fixed frame time, frames as fast as possible: tests and fast headless runs.
    bool deterministic = false;
    double frameTime = 1.0 / 60.0;
    // 0: seeded from the clock.
    uint64_t randomSeed = 0;
    bool logToStderr = true;
    bool logToFile = true;
    bool allowExternalOpen = true;
    // False: the run is silent and opens no sound device (headless races, bots), which also
    // spares the device thread's start and stop.
    bool openAudioDevice = true;
    int sceneLoadFrames = 3;
    int sceneUnloadFrames = 2;
};

class Runtime {
  public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The Runtime running on the calling thread; on a thread that runs none (a helper), the
    // one running in the process when there is exactly one.
    static Runtime& Current();
    static Runtime* TryCurrent();

    void RunFrame();
    void RunFrames(int count);
    // Runs frames until the game time has advanced by `seconds` (or quit).
    void RunForSeconds(double seconds);
    // Runs until Application::Quit; returns its exit code.
    int Run();
    // Sends OnApplicationQuit and saves settings; also done by the destructor.
    void Shutdown();

    void AddSystem(FrameSystem* system);
    void RemoveSystem(FrameSystem* system);

    int NextInstanceId() { return ++lastId_; }
    const RuntimeOptions& options() const { return options_; }

    World& world() { return *world_; }
    SceneSystem& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return *routines_; }
    TweenSystem& tweens() { return *tweens_; }
    SettingsStore& settings() { return *settings_; }
    Logger& logger() { return *logger_; }
    // For threads the run starts, whose lines belong to its log (`Debug::BindThreadLogger`).
    const std::shared_ptr<Logger>& sharedLogger() const { return logger_; }
    DispatchQueue& dispatcher() { return *dispatcher_; }
    RandomSource& random() { return *random_; }
    void setRandom(std::unique_ptr<RandomSource> r);
    AppState& app() { return *app_; }

    // Per-run state of a module the core does not know (physics, audio, UI, registries):
    // made on first use, destroyed after the objects when the runtime ends.
    template <class T>
    T& Service() {
        auto& slot = services_[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::make_shared<T>();
            serviceOrder_.push_back(slot);
        }
        return *static_cast<T*>(slot.get());
    }
    template <class T>
    T* FindService() {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    TimeState& time() { return *time_; }
    Clock& clock() { return *clock_; }

  private:
    void AdvanceTime();
    std::vector<FrameSystem*> SystemsNow() const;
    void RunFixedSteps();
    void PaceFrame(double frameStart);

    RuntimeOptions options_;
    int lastId_ = 0;
    bool shutDown_ = false;
    std::unique_ptr<AppState> app_;
    std::unique_ptr<TimeState> time_;
    std::unique_ptr<Clock> clock_;
    std::shared_ptr<Logger> logger_;
    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<DispatchQueue> dispatcher_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SceneSystem> scenes_;
    std::vector<FrameSystem*> systems_;
    std::map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::shared_ptr<void>> serviceOrder_;
};

}  // namespace engine
