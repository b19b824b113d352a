#pragma once

// Reader and writer of the .NET BinaryFormatter stream format (MS-NRBF).
//
//   nrbf::Graph graph = nrbf::read(bytes);          // throws nrbf::Error on damaged input
//   const nrbf::Object& root = graph.root()->...;   // see graph.h for the value model
//   std::vector<std::uint8_t> out = nrbf::write(graph);
//
// The writer lays records out the way the formatter does (ids, metadata reuse, the order of
// deferred objects), so a graph read from a formatter stream is written back byte for byte.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "nrbf/error.h"
#include "nrbf/graph.h"
#include "nrbf/value.h"

namespace nrbf {

struct ReadOptions {
    // Records nested inside one member (the formatter nests only value types).
    std::size_t max_depth = 64;
    // Slots filled by null-run records, which cost a few bytes whatever their count.
    std::size_t max_null_run_slots = std::size_t{1} << 20;
};

// Reads one stream. Bytes after MessageEnd are ignored: the game's files keep the tail of a
// longer save that a shorter one overwrote.
Graph read(std::span<const std::uint8_t> bytes, const ReadOptions& options = {});

std::vector<std::uint8_t> write(const Graph& graph);

// Same classes, members, values and sharing from the roots down. Value-type objects compare
// by content, everything else also by identity (a shared object must be shared in both).
bool same_graph(const Graph& a, const Graph& b);

// The graph from its root as indented text: members in order, "#n" where an object with
// identity first appears and "@n" where it appears again.
std::string to_text(const Graph& graph);

}  // namespace nrbf
