/*
 * Worker threads draw run indices from one shared counter, and each starts a new thread per run
 * and joins it before drawing again. The calling thread waits for the runs in order of index.
 */
#include "game/race/side_by_side.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace flipline {

void RideSideBySide(size_t count, int jobs, const std::function<void(size_t)>& ride,
                    const std::function<void(size_t)>& done) {
    if (count == 0) return;
    std::vector<char> ended(count, 0);
    std::mutex mutex;
    std::condition_variable changed;
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < count; i = next++) {
            // A fresh thread per run: nothing of an earlier run's thread carries over.
            std::thread alone(ride, i);
            alone.join();
            std::lock_guard lock(mutex);
            ended[i] = 1;
            changed.notify_all();
        }
    };
    // With 3 runs, jobs 0 gives 1 worker and jobs 8 gives 3.
    size_t workers = std::clamp<size_t>(static_cast<size_t>(std::max(jobs, 1)), 1, count);
    std::vector<std::thread> pool;
    for (size_t j = 0; j < workers; ++j)
        pool.emplace_back(work);
    for (size_t i = 0; i < count; ++i) {
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return ended[i] != 0; });
        }
        // Called with the mutex released, so workers can mark later runs ended meanwhile.
        if (done) done(i);
    }
    for (std::thread& t : pool)
        t.join();
}

}  // namespace flipline
