// Writing and reading a full save: 8 bikes (8 colours, 6 wheels, 6 rims, 3 upgrades each),
// 134 levels, 14 days. "bytes" is the size of the stream.
#include <benchmark/benchmark.h>

#include "nrbf/nrbf.h"
#include "nrbf/save_shape.h"

namespace {

void report(benchmark::State& state, std::size_t bytes) {
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_WriteSave(benchmark::State& state) {
    const nrbf::Graph save = nrbf_test::make_save(nrbf_test::kFullSave);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> out = nrbf::write(save);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    report(state, bytes);
}
BENCHMARK(BM_WriteSave);

void BM_ReadSave(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = nrbf::write(nrbf_test::make_save(nrbf_test::kFullSave));
    for (auto _ : state) {
        nrbf::Graph graph = nrbf::read(bytes);
        benchmark::DoNotOptimize(graph.root());
    }
    report(state, bytes.size());
}
BENCHMARK(BM_ReadSave);

// What a save costs end to end in the game: build the graph from game state, then write it.
void BM_BuildAndWriteSave(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        const nrbf::Graph save = nrbf_test::make_save(nrbf_test::kFullSave);
        std::vector<std::uint8_t> out = nrbf::write(save);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    report(state, bytes);
}
BENCHMARK(BM_BuildAndWriteSave);

}  // namespace
