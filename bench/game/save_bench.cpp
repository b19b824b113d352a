// Save and load of a full player record: encoding, decoding and the whole file round trip.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/runtime.h"
#include "game/data/catalogue_files.h"
#include "game/data/data_manager.h"
#include "game/data/file_data_helper.h"
#include "game/data/save_codec.h"
#include "support/runtime_fixture.h"

namespace {

using namespace flipline;

// A record as a long-playing player has it: every bike, part, day and level present.
GameData FullRecord() {
    Catalogues c = LoadCheckedCatalogues(std::string(FLIPLINE_ASSETS_DIR) + "/data");
    // A separate copy, so the next call gets the source list and the list to extend as two
    // objects.
    LevelDatas levels = c.levels;
    AppendReplayPasses(c.levels, levels, 6);
    GameData g;
    // By reference, so the added parts land in the catalogue itself. saveDataList below reads them
    // from there, so this loop must run first.
    for (BikeData& b : c.bikes.listBike) {
        b.color.clear();
        for (auto& m : c.colors.listItem)
            b.color.push_back(ColorSaveData{{m.index, true, 1}});
        for (auto& m : c.wheels.listItem)
            b.wheel.push_back(WheelSaveData{{m.index, true, 1}});
        for (auto& m : c.rims.listItem)
            b.rim.push_back(RimSaveData{{m.index, true, 1}});
    }
    g.bikeDatas = c.bikes.saveDataList();
    g.characterDatas = c.characters.saveDataList();
    g.dailyRewards = c.daily.saveDataList();
    g.levelSaveData = levels.saveDataList();
    return g;
}

void BM_EncodeFullRecord(benchmark::State& state) {
    // Built before the loop, so loading the catalogues is not timed.
    GameData g = FullRecord();
    size_t bytes = 0;
    for (auto _ : state) {
        auto out = EncodeGameData(g);
        bytes = out.size();
        // Keeps the optimiser from dropping an encode whose result is otherwise barely used.
        benchmark::DoNotOptimize(out);
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_EncodeFullRecord)->Unit(benchmark::kMicrosecond);

void BM_DecodeFullRecord(benchmark::State& state) {
    // Encoded once up front; the loop measures decoding alone.
    auto bytes = EncodeGameData(FullRecord());
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeGameData(bytes));
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_DecodeFullRecord)->Unit(benchmark::kMicrosecond);

// Through the save file: atomic write with sync, then a read back.
void BM_SaveAndLoadFile(benchmark::State& state) {
    std::string dir = testing_support::MakeTempDir("bench-save");
    // Runs the engine on a temporary data directory for the length of the benchmark, so the save
    // file goes there.
    engine::Runtime rt(testing_support::TestOptions(dir));
    GameData g = FullRecord();
    for (auto _ : state) {
        // Each iteration writes and reads the same name, so after the first one the save replaces
        // an existing file.
        FileDataHelper::Save("bench", g, {});
        benchmark::DoNotOptimize(FileDataHelper::Load("bench"));
    }
    // The size must be read before the directory is removed.
    state.counters["bytes"] = double(std::filesystem::file_size(FileDataHelper::PathOf("bench")));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveAndLoadFile)->Unit(benchmark::kMillisecond);

}  // namespace
