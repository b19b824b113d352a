// How long the pictures take to paint: everything at start-up (PaintAll on a fresh library,
// several threads), everything one after another, and the heaviest single picture.
#include <benchmark/benchmark.h>

#include <string>

#include "game/art/art_library.h"
#include "game/data/catalogue_files.h"

namespace {

// The catalogues are read on the first call, and later calls return the same object, so the
// iterations of all the benchmarks share one copy.
const flipline::Catalogues& Shipped() {
    static const flipline::Catalogues c =
        flipline::ReadCatalogues(std::string(FLIPLINE_ASSETS_DIR) + "/data");
    return c;
}

void BM_PaintAllAtStartUp(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh library is built inside the loop for each iteration, so its construction and
        // UseCatalogues are part of the measured time.
        flipline::ArtLibrary lib;
        lib.UseCatalogues(Shipped());
        lib.PaintAll();
        benchmark::DoNotOptimize(lib.Get("logo_emblem"));
    }
}
// Wall-clock time is used because the painting is spread over several threads, and the default CPU
// time covers just the main thread.
BENCHMARK(BM_PaintAllAtStartUp)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintEverythingOneByOne(benchmark::State& state) {
    for (auto _ : state) {
        flipline::ArtLibrary lib;
        lib.UseCatalogues(Shipped());
        for (const std::string& name : lib.Names())
            benchmark::DoNotOptimize(lib.Get(name));
    }
}
BENCHMARK(BM_PaintEverythingOneByOne)->Unit(benchmark::kMillisecond);

void BM_PaintOne(benchmark::State& state, const char* name) {
    for (auto _ : state) {
        flipline::ArtLibrary lib;
        lib.UseCatalogues(Shipped());
        benchmark::DoNotOptimize(lib.Get(name));
    }
}
// The second argument is the suffix in the reported name, as in BM_PaintOne/loading_bg_1; the
// third is passed as `name`.
BENCHMARK_CAPTURE(BM_PaintOne, loading_bg_1, "loading_bg_1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaintOne, thumb_bike_7, "thumb_bike_7")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaintOne, icon_settings, "icon_settings")->Unit(benchmark::kMillisecond);

}  // namespace
