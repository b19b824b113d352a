// libFuzzer target for the save file format: whatever the reader accepts, the writer must turn
// into a stream the reader takes back as the same graph, and writing that again changes nothing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "nrbf/nrbf.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "nrbf fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nrbf::Graph graph;
    try {
        graph = nrbf::read(std::span<const std::uint8_t>(data, size));
    } catch (const nrbf::Error&) {
        return 0;  // damaged input is refused, which is fine
    }
    std::vector<std::uint8_t> written;
    nrbf::Graph again;
    try {
        written = nrbf::write(graph);
        again = nrbf::read(written);
    } catch (const nrbf::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        fail("a graph the reader accepted does not write and read back");
    }
    if (!nrbf::same_graph(graph, again)) fail("the graph read back differs");
    if (nrbf::write(again) != written) fail("writing the graph read back gives other bytes");
    // The text dump walks the graph too; keep its output small.
    if (size < 4096) (void)nrbf::to_text(graph);
    return 0;
}
