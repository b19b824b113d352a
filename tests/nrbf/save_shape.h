#pragma once

#include "nrbf/graph.h"

namespace nrbf_test {

inline constexpr const char* kGameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Sizes of a save; the oracle's SaveFactory (oracle/save_classes.cs) uses the same formulas.
struct SaveShape {
    int bikes, colors, wheels, rims, upgrades, characters, levels, days;
};

inline constexpr SaveShape kSmallSave{2, 3, 1, 0, 2, 2, 5, 3};
inline constexpr SaveShape kFullSave{8, 8, 6, 6, 3, 6, 134, 14};

// The game's save record built with the graph builder, as the formatter would see it.
nrbf::Graph make_save(const SaveShape& shape);

}  // namespace nrbf_test
