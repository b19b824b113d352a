// Milliseconds per frame of the 2.5D world at 1280x720 on the headless software renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench_scene.h"
#include "engine/graphics/graphics.h"
#include "engine/render/presentation.h"
#include "engine/runtime.h"
#include "engine/transform.h"

using namespace engine;

namespace {

struct Stage {
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<Presentation> presentation;
    Camera* camera = nullptr;

    explicit Stage(const bench_graphics::SceneCounts& counts) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        RuntimeOptions o;
        o.deterministic = true;
        o.randomSeed = 42;
        o.logToFile = false;
        o.logToStderr = false;
        o.dataDir = (std::filesystem::temp_directory_path() / "flipline-bench-graphics").string();
        runtime = std::make_unique<Runtime>(o);
        Presentation::Options p;
        p.device.headless = true;
        p.device.width = 1280;
        p.device.height = 720;
        presentation = std::make_unique<Presentation>(p);
        camera = bench_graphics::BuildScene(counts);
        runtime->RunFrames(5);  // textures uploaded, particles in flight
    }
    ~Stage() {
        presentation.reset();
        runtime.reset();
    }
};

void Report(benchmark::State& state) {
    RenderStats s = Graphics::lastFrameStats();
    state.counters["tris_submitted"] = s.trianglesSubmitted;
    state.counters["tris_drawn"] = s.trianglesDrawn;
    state.counters["draw_calls"] = s.drawCalls;
}

// Whole frames: particle simulation, the world pass and presenting, the camera panning along.
void BM_WorldFrame(benchmark::State& state) {
    Stage stage({});
    Transform* eye = stage.camera->transform();
    const Vector3 start = eye->position();
    int frame = 0;
    for (auto _ : state) {
        eye->setPosition(start + Vector3((frame++ % 600) * 0.05f, 0, 0));
        stage.runtime->RunFrame();
    }
    Report(state);
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The world pass alone (no frame around it): culling, clipping, sorting and rasterising.
void BM_WorldPass(benchmark::State& state) {
    Stage stage({});
    GraphicsDevice& device = stage.presentation->device();
    for (auto _ : state)
        Graphics::RenderWorld(device);
    Report(state);
}
BENCHMARK(BM_WorldPass)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
