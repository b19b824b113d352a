// The race's cost: one physics step of bike, rider and a real level through the physics module
// against the same Box2D world stepped bare (their ratio), one whole engine frame of a race,
// and whole headless races replayed from their recordings (game seconds per wall second), alone
// and the twenty side by side; and the resident memory over a hundred races in one engine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bike/bike_physics.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/runtime.h"
#include "engine/time.h"
#include "game/race/level_controller.h"
#include "game/race/race_replay.h"
#include "game/race/race_selection.h"
#include "game/race/race_session.h"
#include "game/race/side_by_side.h"
#include "support/runtime_fixture.h"

#ifndef FLIPLINE_ASSETS_DIR
#define FLIPLINE_ASSETS_DIR "assets"
#endif

namespace {

using namespace engine;

constexpr float kStep = 1.0f / 60.0f;

struct HeldGas : bike::ITouchInputSource {
    bool GasPressed() const override { return true; }
    bool BrakePressed() const override { return false; }
    bool RotateCounterClockwisePressed() const override { return false; }
    bool RotateClockwisePressed() const override { return false; }
};

std::string ReplayPath(int level) {
    char name[64];
    std::snprintf(name, sizeof name, "/levels/level_%02d.replay", level);
    return std::string(FLIPLINE_ASSETS_DIR) + name;
}

// A race of a level (2 unless told) in an engine of its own, ridden with the gas held, from the
// moment it runs.
class RaceWorld {
  public:
    explicit RaceWorld(int level = 2)
        : level_(level), dataDir_(testing_support::MakeTempDir("bench-race")) {
        runtime_ = std::make_unique<Runtime>(testing_support::TestOptions(dataDir_));
        flipline::RaceSessionOptions o;
        o.selection = flipline::SelectionFromCatalogues(flipline::ShippedCatalogues(), level);
        o.input = &gas_;
        session_ = std::make_unique<flipline::RaceSession>(o);
        session_->Begin();
        race_ = session_->controller();
        for (int i = 0; i < 600 && !race_->isRacing; ++i)
            runtime_->RunFrame();
    }
    ~RaceWorld() {
        session_.reset();
        runtime_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // The run ended, or the bike lies on its back.
    bool Spent() const {
        if (race_->isEndGame || !race_->bikeController) return true;
        float turn = std::fmod(std::fabs(race_->bikeController->mainBody()->rotation()), 360.0f);
        return turn > 100.0f && turn < 260.0f;
    }
    void Frame() { runtime_->RunFrame(); }
    void StepModule() { Physics2D::Simulate(kStep); }
    // The bike's controls (so the ride is the same) and Box2D's step alone.
    void StepBare() {
        Physics2D::beforeStep().Invoke(kStep);
        PhysicsWorld::Get().native().Step(kStep, Physics2D::velocityIterations(),
                                          Physics2D::positionIterations());
    }
    int bodies() const { return PhysicsWorld::Get().native().GetBodyCount(); }
    int level() const { return level_; }

  private:
    int level_;
    std::string dataDir_;
    std::unique_ptr<Runtime> runtime_;
    HeldGas gas_;
    std::unique_ptr<flipline::RaceSession> session_;
    flipline::LevelController* race_ = nullptr;
};

// A new race outside the timing when the bike has run out of road.
void KeepRiding(std::unique_ptr<RaceWorld>& world, benchmark::State& state, int& restarts) {
    if (!world->Spent()) return;
    state.PauseTiming();
    int level = world->level();
    world.reset();
    world = std::make_unique<RaceWorld>(level);
    ++restarts;
    state.ResumeTiming();
}

void BM_RaceStepThroughModule(benchmark::State& state) {
    auto world = std::make_unique<RaceWorld>();
    int restarts = 0;
    for (auto _ : state) {
        world->StepModule();
        KeepRiding(world, state, restarts);
    }
    state.counters["bodies"] = world->bodies();
    state.counters["restarts"] = restarts;
}
BENCHMARK(BM_RaceStepThroughModule)->Unit(benchmark::kMicrosecond);

void BM_RaceStepBareBox2D(benchmark::State& state) {
    auto world = std::make_unique<RaceWorld>();
    int restarts = 0;
    for (auto _ : state) {
        world->StepBare();
        KeepRiding(world, state, restarts);
    }
    state.counters["bodies"] = world->bodies();
    state.counters["restarts"] = restarts;
}
BENCHMARK(BM_RaceStepBareBox2D)->Unit(benchmark::kMicrosecond);

// Both in turn on the same world: each mean and their ratio; level 20 has hazards, triggers and
// moving pieces all along it.
void BM_RaceStepModuleOverBare(benchmark::State& state) {
    auto world = std::make_unique<RaceWorld>(static_cast<int>(state.range(0)));
    using Clock = std::chrono::steady_clock;
    double module = 0.0, bare = 0.0;
    int restarts = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        world->StepModule();
        auto t1 = Clock::now();
        world->StepBare();
        auto t2 = Clock::now();
        module += std::chrono::duration<double, std::micro>(t1 - t0).count();
        bare += std::chrono::duration<double, std::micro>(t2 - t1).count();
        KeepRiding(world, state, restarts);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["module_us"] = module / n;
    state.counters["bare_us"] = bare / n;
    state.counters["ratio"] = bare > 0.0 ? module / bare : 0.0;
    state.counters["bodies"] = world->bodies();
}
BENCHMARK(BM_RaceStepModuleOverBare)->Arg(2)->Arg(20)->Unit(benchmark::kMicrosecond);

// One headless engine frame of a running race: the controller's physics step, the race's
// bookkeeping, the bike's controls and looks, the camera.
void BM_RaceFrame(benchmark::State& state) {
    auto world = std::make_unique<RaceWorld>();
    int restarts = 0;
    for (auto _ : state) {
        world->Frame();
        KeepRiding(world, state, restarts);
    }
    state.counters["restarts"] = restarts;
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond);

// A recorded race in an engine of its own on this thread, from loading the level to the end
// of the settling, headless.
flipline::RaceResult RideRecorded(const flipline::Replay& replay, const std::string& dataDir) {
    RuntimeOptions silent = testing_support::TestOptions(dataDir);
    silent.openAudioDevice = false;  // as `race --headless`
    Runtime runtime(silent);
    std::unique_ptr<flipline::ReplayInput> input;
    flipline::RaceSessionOptions o;
    o.selection = flipline::SelectionFromCatalogues(flipline::ShippedCatalogues(), replay.level,
                                                    replay.bike, replay.rider);
    flipline::ApplyUpgrades(replay.upgrades, o.selection.bike);
    o.makeInput = [&](const flipline::LevelController& race) {
        input = std::make_unique<flipline::ReplayInput>(replay.steps, race);
        return input.get();
    };
    flipline::RaceSession session(o);
    session.Begin();
    return session.Run();
}

// A whole recorded race.
void BM_HeadlessRace(benchmark::State& state) {
    int level = static_cast<int>(state.range(0));
    flipline::Replay replay = flipline::LoadReplayFile(ReplayPath(level));
    std::string dataDir = testing_support::MakeTempDir("bench-race");
    double raced = 0.0;
    bool finished = true;
    for (auto _ : state) {
        flipline::RaceResult r = RideRecorded(replay, dataDir);
        finished = finished && r.finished();
        raced += static_cast<double>(r.steps) * kStep;
    }
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    state.counters["game_s_per_wall_s"] = benchmark::Counter(raced, benchmark::Counter::kIsRate);
    state.counters["race_s"] = raced / static_cast<double>(state.iterations());
    state.counters["finished"] = finished ? 1 : 0;
}
BENCHMARK(BM_HeadlessRace)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The twenty recorded runs in one process, `jobs` side by side (as `race --headless --replay
// ... --jobs J`); `matched` is how many ended exactly as recorded.
void BM_RecordedRunsSideBySide(benchmark::State& state) {
    std::vector<flipline::Replay> replays;
    for (int level = 1; level <= 20; ++level)
        replays.push_back(flipline::LoadReplayFile(ReplayPath(level)));
    std::string dataDir = testing_support::MakeTempDir("bench-race");
    double raced = 0.0;
    int matched = 0;
    for (auto _ : state) {
        std::vector<flipline::RaceResult> results(replays.size());
        flipline::RideSideBySide(
            replays.size(), static_cast<int>(state.range(0)),
            [&](size_t i) { results[i] = RideRecorded(replays[i], dataDir); },
            [&](size_t i) {
                raced += static_cast<double>(results[i].steps) * kStep;
                const flipline::RaceResult& want = replays[i].result;
                matched = results[i].outcome == want.outcome && results[i].time == want.time &&
                                  results[i].position.x == want.position.x &&
                                  results[i].position.y == want.position.y
                              ? matched + 1
                              : matched;
            });
    }
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    state.counters["game_s_per_wall_s"] = benchmark::Counter(raced, benchmark::Counter::kIsRate);
    state.counters["matched"] =
        static_cast<double>(matched) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RecordedRunsSideBySide)
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Resident set of this process in MB (Linux).
double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// A hundred recorded races one after another in one engine with the in-race screen up, as a
// player's session chains them: the resident set once every level has been raced (twenty),
// after sixty and after all hundred; growth_mb is what the last eighty races added.
void BM_HundredRacesInOneEngine(benchmark::State& state) {
    std::vector<flipline::Replay> replays;
    for (int level = 1; level <= 20; ++level)
        replays.push_back(flipline::LoadReplayFile(ReplayPath(level)));
    std::string dataDir = testing_support::MakeTempDir("bench-race");
    double afterTwenty = 0.0, afterSixty = 0.0, afterHundred = 0.0;
    int matched = 0;
    for (auto _ : state) {
        RuntimeOptions silent = testing_support::TestOptions(dataDir);
        silent.openAudioDevice = false;
        Runtime runtime(silent);
        matched = 0;
        for (int race = 0; race < 100; ++race) {
            const flipline::Replay& replay = replays[size_t(race) % replays.size()];
            std::unique_ptr<flipline::ReplayInput> input;
            flipline::RaceSessionOptions o;
            o.selection = flipline::SelectionFromCatalogues(
                flipline::ShippedCatalogues(), replay.level, replay.bike, replay.rider);
            flipline::ApplyUpgrades(replay.upgrades, o.selection.bike);
            o.withScreen = true;
            o.makeInput = [&](const flipline::LevelController& r) {
                input = std::make_unique<flipline::ReplayInput>(replay.steps, r);
                return input.get();
            };
            flipline::RaceResult result;
            {
                flipline::RaceSession session(o);
                session.Begin();
                result = session.Run();
            }
            runtime.RunFrames(3);  // the session's scene goes
            if (result.time == replay.result.time && result.position.x == replay.result.position.x)
                ++matched;
            if (race == 19) afterTwenty = ResidentMb();
            if (race == 59) afterSixty = ResidentMb();
        }
        afterHundred = ResidentMb();
    }
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    state.counters["rss_after_20_mb"] = afterTwenty;
    state.counters["rss_after_60_mb"] = afterSixty;
    state.counters["rss_after_100_mb"] = afterHundred;
    state.counters["growth_mb"] = afterHundred - afterTwenty;
    state.counters["matched"] = matched;
}
BENCHMARK(BM_HundredRacesInOneEngine)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
