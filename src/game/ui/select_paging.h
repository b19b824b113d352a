#pragma once
// The arithmetic of a paged list screen, apart from any screen: where a page button goes and
// how long each entry waits before it pops in.
#include <cstddef>
#include <vector>

namespace flipline::select_paging {

// The entry a page button scrolls to: `current` + `step` held within 1 .. `count`; `current`
// unchanged when the list is empty.
int Turn(int current, int step, int count);

// The page (from 0) of the entry numbered `index` (from 1), `perPage` entries to a page.
int PageOf(int index, int perPage);

// Each entry's pop-in delay in list order: entries more than ten before the current one come
// at once, each from there on `step` seconds after the one before.
std::vector<float> PopInDelays(size_t count, int currentIndex, float step = 0.05f);

}  // namespace flipline::select_paging
