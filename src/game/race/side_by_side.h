#pragma once
// Runs side by side: each run on a thread of its own, so its engine and the game's per-thread
// singletons start as they would in a process of its own, and it ends the same, bit for bit.
#include <cstddef>
#include <functional>

namespace flipline {

// Calls `ride(i)` for every i below `count`, each on a new thread, at most `jobs` at once
// (1: one after the other, still each on its own thread). `done(i)` runs on the calling thread
// in the order of i, as soon as run i and every run before it have ended.
void RideSideBySide(size_t count, int jobs, const std::function<void(size_t)>& ride,
                    const std::function<void(size_t)>& done);

}  // namespace flipline
