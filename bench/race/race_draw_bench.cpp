// Drawing a real race: a shipped level ridden from its recorded run, with the bike, the rider
// and the in-race screen, at 1280x720 on the headless software renderer, at each quality. Reports
// milliseconds per frame for the world pass and the UI pass apart, and what the world pass sent;
// and what the ghost of the run beside it adds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/application.h"
#include "engine/graphics/graphics.h"
#include "engine/render/presentation.h"
#include "engine/runtime.h"
#include "engine/ui/detail/ui_system.h"
#include "game/race/ghost_track.h"
#include "game/race/level_controller.h"
#include "game/race/race_replay.h"
#include "game/race/race_selection.h"
#include "game/race/race_session.h"
#include "game/race/run_recorder.h"
#include "support/runtime_fixture.h"

#ifndef FLIPLINE_ASSETS_DIR
#define FLIPLINE_ASSETS_DIR "assets"
#endif

namespace {

using namespace engine;

std::string ReplayPath(int level) {
    char name[64];
    std::snprintf(name, sizeof name, "/levels/level_%02d.replay", level);
    return std::string(FLIPLINE_ASSETS_DIR) + name;
}

// A race of one level in an engine of its own, drawn off-screen, riding its recorded run from
// the moment the bike may move; with a ghost beside it when given one.
class DrawnRace {
  public:
    explicit DrawnRace(int level, std::shared_ptr<const flipline::GhostTrack> ghost = nullptr,
                       int quality = -1)
        : replay_(flipline::LoadReplayFile(ReplayPath(level))),
          dataDir_(testing_support::MakeTempDir("bench-race-draw")) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        runtime_ = std::make_unique<Runtime>(testing_support::TestOptions(dataDir_));
        if (quality >= 0) QualitySettings::SetQualityLevel(quality);
        Presentation::Options p;
        p.device.headless = true;
        p.device.width = 1280;
        p.device.height = 720;
        p.measurePasses = true;
        presentation_ = std::make_unique<Presentation>(p);
        flipline::RaceSessionOptions o;
        o.selection = flipline::SelectionFromCatalogues(flipline::ShippedCatalogues(), level);
        o.withScreen = true;
        o.ghost = std::move(ghost);
        o.makeInput = [this](const flipline::LevelController& race) {
            input_ = std::make_unique<flipline::ReplayInput>(replay_.steps, race);
            return input_.get();
        };
        session_ = std::make_unique<flipline::RaceSession>(o);
        session_->Begin();
        for (int i = 0; i < 600 && !(session_->controller() && session_->controller()->isRacing);
             ++i)
            runtime_->RunFrame();
    }
    ~DrawnRace() {
        session_.reset();
        presentation_.reset();
        runtime_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    bool Done() const { return session_->Done(); }
    flipline::LevelController* controller() const { return session_->controller(); }
    void Frame() { runtime_->RunFrame(); }
    // The same moment drawn again: the render passes and presenting, nothing else.
    void Redraw() { presentation_->Render(); }
    const Presentation::FrameTimes& times() const { return presentation_->lastFrameTimes(); }

  private:
    flipline::Replay replay_;
    std::string dataDir_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<Presentation> presentation_;
    std::unique_ptr<flipline::ReplayInput> input_;
    std::unique_ptr<flipline::RaceSession> session_;
};

struct PassTally {
    double world = 0.0, smooth = 0.0, ui = 0.0, present = 0.0;
    void Add(const Presentation::FrameTimes& t) {
        world += t.worldMs;
        smooth += t.smoothMs;
        ui += t.uiMs;
        present += t.presentMs;
    }
    void Report(benchmark::State& state) const {
        double n = static_cast<double>(state.iterations());
        state.counters["world_ms"] = world / n;
        state.counters["smooth_ms"] = smooth / n;
        state.counters["ui_ms"] = ui / n;
        state.counters["present_ms"] = present / n;
        RenderStats s = Graphics::lastFrameStats();
        state.counters["world_tris"] = s.trianglesDrawn;
        state.counters["world_draws"] = s.drawCalls;
        if (auto* ui = detail::UiSystem::Find()) state.counters["ui_draws"] = ui->lastDrawCalls();
    }
};

// The ghost of a level's recorded run, made once by riding it.
std::shared_ptr<const flipline::GhostTrack> GhostOf(int level) {
    DrawnRace race(level);
    flipline::RunRecorder recorder(*race.controller());
    while (!race.Done())
        race.Frame();
    return std::make_shared<const flipline::GhostTrack>(recorder.track());
}

void RideFrames(benchmark::State& state, int level,
                const std::shared_ptr<const flipline::GhostTrack>& ghost, int quality = -1) {
    auto race = std::make_unique<DrawnRace>(level, ghost, quality);
    PassTally tally;
    for (auto _ : state) {
        race->Frame();
        tally.Add(race->times());
        if (race->Done()) {
            state.PauseTiming();
            race.reset();  // one engine at a time
            race = std::make_unique<DrawnRace>(level, ghost, quality);
            state.ResumeTiming();
        }
    }
    tally.Report(state);
}

void RedrawAMoment(benchmark::State& state, int level,
                   const std::shared_ptr<const flipline::GhostTrack>& ghost) {
    DrawnRace race(level, ghost);
    for (int i = 0; i < 600 && !race.Done(); ++i)
        race.Frame();
    PassTally tally;
    for (auto _ : state) {
        race.Redraw();
        tally.Add(race.times());
    }
    tally.Report(state);
}

// Whole frames of the recorded run: physics, the race, the camera, and drawing it all.
void BM_RaceFrameDrawn(benchmark::State& state) {
    RideFrames(state, static_cast<int>(state.range(0)), nullptr);
}
BENCHMARK(BM_RaceFrameDrawn)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// One moment of the run, ten seconds in, drawn again and again: drawing alone.
void BM_RaceRedraw(benchmark::State& state) {
    RedrawAMoment(state, static_cast<int>(state.range(0)), nullptr);
}
BENCHMARK(BM_RaceRedraw)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Whole frames at each graphics quality (0 Low, 1 Normal, 2 High, 3 Ultra: the world's
// resolution, edge smoothing, particles and background layers each sets; docs/graphics.md),
// on a day level, the dark lava level and the last one.
void BM_RaceFrameAtQuality(benchmark::State& state) {
    static const char* const kNames[] = {"Low", "Normal", "High", "Ultra"};
    int quality = static_cast<int>(state.range(1));
    RideFrames(state, static_cast<int>(state.range(0)), nullptr, quality);
    // The engine's names for the levels; its run is over by now.
    state.SetLabel(kNames[quality]);
}
BENCHMARK(BM_RaceFrameAtQuality)
    ->ArgsProduct({{1, 10, 20}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The same two on level 2, alone (arg 0) and with the ghost of the same run under the bike
// (arg 1): what the ghost costs.
constexpr int kGhostLevel = 2;

void BM_RaceFrameDrawnGhost(benchmark::State& state) {
    auto ghost = state.range(0) ? GhostOf(kGhostLevel) : nullptr;
    RideFrames(state, kGhostLevel, ghost);
    state.SetLabel(ghost ? "with the ghost" : "alone");
}
BENCHMARK(BM_RaceFrameDrawnGhost)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_RaceRedrawGhost(benchmark::State& state) {
    auto ghost = state.range(0) ? GhostOf(kGhostLevel) : nullptr;
    RedrawAMoment(state, kGhostLevel, ghost);
    state.SetLabel(ghost ? "with the ghost" : "alone");
}
BENCHMARK(BM_RaceRedrawGhost)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
