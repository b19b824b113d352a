#include "engine/render/detail/edge_filter.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

namespace engine::detail {

namespace {

// Luma steps (of 255) below which nothing counts as an edge, and the share of the brighter
// side a step must reach (a right shift: a sixteenth).
constexpr int kEdgeMin = 6;
constexpr int kEdgeShift = 4;
// How much a lone pixel (a thin line, a corner) is softened towards its surroundings.
constexpr float kSubpixel = 0.55f;
// Steps along the edge while looking for its ends: single pixels first, then longer strides,
// so slopes of up to about 1 in 35 become even ramps.
constexpr int kSteps[] = {1, 1, 1, 1, 1, 1, 2, 2, 2, 4, 8, 12};

inline int Luma(uint32_t p, PixelLayout l) {
    int r = int(p >> l.redShift) & 0xFF, g = int(p >> l.greenShift) & 0xFF,
        b = int(p >> l.blueShift) & 0xFF;
    return (r * 77 + g * 151 + b * 28) >> 8;
}

// Each byte of a and b (whatever their order) mixed, `w` of 256 towards b.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) {
    uint32_t keep = 256 - w;
    uint32_t rb = ((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * w) >> 8;
    uint32_t ga = (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * w) >> 8;
    return (rb & 0x00FF00FFu) | ((ga & 0x00FF00FFu) << 8);
}

}  // namespace

// A few threads that each take a band of rows; the calling thread takes the last band.
struct EdgeFilter::Workers {
    explicit Workers(int count) {
        for (int i = 0; i < count; ++i)
            threads.emplace_back([this] { Loop(); });
    }
    ~Workers() {
        {
            std::lock_guard lock(mutex);
            quitting = true;
        }
        wake.notify_all();
        for (std::thread& t : threads)
            t.join();
    }

    // Rows go out in small runs to whoever is free, so a band full of edges (the ground, the
    // buttons) does not keep the others waiting.
    void Run(int rows, const std::function<void(int, int)>& job) {
        {
            std::lock_guard lock(mutex);
            task = &job;
            taskRows = rows;
            nextRun = 0;
            pending = int(threads.size());
            ++generation;
        }
        wake.notify_all();
        Take(job, rows);
        std::unique_lock lock(mutex);
        done.wait(lock, [this] { return pending == 0; });
        task = nullptr;
    }

    void Take(const std::function<void(int, int)>& job, int rows) {
        for (int y = nextRun.fetch_add(kRunRows); y < rows; y = nextRun.fetch_add(kRunRows))
            job(y, std::min(y + kRunRows, rows));
    }

    void Loop() {
        long seen = 0;
        for (;;) {
            const std::function<void(int, int)>* job;
            int rows;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return quitting || generation != seen; });
                if (quitting) return;
                seen = generation;
                job = task;
                rows = taskRows;
            }
            Take(*job, rows);
            std::lock_guard lock(mutex);
            if (--pending == 0) done.notify_one();
        }
    }

    static constexpr int kRunRows = 16;
    std::vector<std::thread> threads;
    std::mutex mutex;
    std::condition_variable wake, done;
    const std::function<void(int, int)>* task = nullptr;
    int taskRows = 0;
    std::atomic<int> nextRun{0};
    int pending = 0;
    long generation = 0;
    bool quitting = false;
};

EdgeFilter::EdgeFilter() = default;
EdgeFilter::~EdgeFilter() = default;

void EdgeFilter::Apply(uint8_t* pixels, int width, int height, int pitch, PixelLayout layout) {
    if (!pixels || width < 3 || height < 3) return;
    size_t count = size_t(width) * size_t(height);
    copy_.resize(count);
    luma_.resize(count);
    if (!workers_) {
        // A quarter of the machine, at most three helpers: the filter is a small part of a
        // frame and the machine has other work.
        unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        workers_ = std::make_unique<Workers>(int(std::clamp(cores / 4, 0u, 3u)));
    }
    std::function<void(int, int)> prepare = [&](int y0, int y1) {
        Prepare(pixels, width, pitch, layout, y0, y1);
    };
    workers_->Run(height, prepare);
    std::function<void(int, int)> filter = [&](int y0, int y1) {
        Filter(pixels, width, height, pitch, y0, y1);
    };
    workers_->Run(height, filter);
}

void EdgeFilter::Prepare(const uint8_t* pixels, int width, int pitch, PixelLayout layout, int y0,
                         int y1) {
    for (int y = y0; y < y1; ++y) {
        uint32_t* to = copy_.data() + size_t(y) * size_t(width);
        std::memcpy(to, pixels + size_t(y) * size_t(pitch), size_t(width) * 4);
        uint8_t* l = luma_.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x)
            l[x] = uint8_t(Luma(to[x], layout));
    }
}

void EdgeFilter::Filter(uint8_t* pixels, int width, int height, int pitch, int y0, int y1) const {
    const int w = width;
    for (int y = std::max(y0, 1); y < std::min(y1, height - 1); ++y) {
        const uint8_t* row = luma_.data() + size_t(y) * size_t(w);
        const uint32_t* src = copy_.data() + size_t(y) * size_t(w);
        auto* out = reinterpret_cast<uint32_t*>(pixels + size_t(y) * size_t(pitch));
        for (int x = 1; x < w - 1; ++x) {
            const uint8_t* l = row + x;
            int m = l[0], n = l[-w], s = l[w], west = l[-1], east = l[1];
            int hi = std::max(std::max(std::max(n, s), std::max(west, east)), m);
            int lo = std::min(std::min(std::min(n, s), std::min(west, east)), m);
            int range = hi - lo;
            if (range < kEdgeMin || range < (hi >> kEdgeShift)) continue;

            int nw = l[-w - 1], ne = l[-w + 1], sw = l[w - 1], se = l[w + 1];
            int edgeHorizontal = std::abs(nw + sw - 2 * west) + 2 * std::abs(n + s - 2 * m) +
                                 std::abs(ne + se - 2 * east);
            int edgeVertical = std::abs(nw + ne - 2 * n) + 2 * std::abs(west + east - 2 * m) +
                               std::abs(sw + se - 2 * s);
            bool horizontal = edgeHorizontal >= edgeVertical;
            // Across the edge: to the row above or below, or the column left or right.
            int before = horizontal ? n : west, after = horizontal ? s : east;
            int g1 = before - m, g2 = after - m;
            bool towardsBefore = std::abs(g1) >= std::abs(g2);
            int unit = horizontal ? w : 1;
            int across = towardsBefore ? -unit : unit;
            int along = horizontal ? 1 : w;
            int pair = towardsBefore ? before : after;
            int average2 = pair + m;  // twice the luma in the middle of the edge
            int steepest = std::max(std::abs(g1), std::abs(g2));
            // How far the edge may be followed before the picture ends.
            int room1 = horizontal ? x : y, room2 = horizontal ? w - 1 - x : height - 1 - y;

            auto follow = [&](int sign, int room, int& end) {
                int d = 0;
                end = 0;
                for (int step : kSteps) {
                    d = std::min(d + step, room);
                    const uint8_t* at = l + sign * d * along;
                    end = at[0] + at[across] - average2;
                    if (2 * std::abs(end) >= steepest || d == room) return d;
                }
                return d;
            };
            int end1 = 0, end2 = 0;
            int d1 = follow(-1, room1, end1);
            int d2 = follow(1, room2, end2);
            float offset = 0.0f;
            if (d1 + d2 > 0) {
                bool nearer1 = d1 < d2;
                bool centreDarker = 2 * m < average2;
                bool fits = ((nearer1 ? end1 : end2) < 0) != centreDarker;
                if (fits) offset = 0.5f - float(std::min(d1, d2)) / float(d1 + d2);
            }
            // A pixel that stands out from all round it is softened on its own.
            float around = float(2 * (n + s + west + east) + nw + ne + sw + se) / 12.0f;
            float lone = std::min(std::abs(around - float(m)) / float(range), 1.0f);
            lone = (-2.0f * lone + 3.0f) * lone * lone;
            offset = std::max(offset, lone * lone * kSubpixel);
            auto weight = uint32_t(offset * 256.0f);
            if (weight < 4) continue;
            out[x] = Mix(src[x], src[x + across], weight);
        }
    }
}

}  // namespace engine::detail
