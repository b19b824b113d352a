/*
 * Scan-converts polygons with an active edge list. Rasterize takes edges sorted by top from
 * EdgesOf and, for each sub-row, finds where the live ones cross it, orders the crossings and
 * walks them with a winding count. Spans found inside go to a RowCoverage, which sums the sub-rows
 * of one pixel row and passes the result to the callback before being reused for the next. Rows
 * are reported from top to bottom, and rows with no coverage are skipped.
 */
#include "game/art/detail/rasterizer.h"

#include <algorithm>
#include <cmath>

namespace flipline::art::detail {

namespace {

// Sub-rows are sampled at their middles, 0.1, 0.3, 0.5, 0.7 and 0.9 of a pixel, and each adds up
// to 0.2 of coverage.
constexpr int kSubRows = 5;

// Always stored top to bottom, y0 < y1; `dir` remembers the original direction, 1 for down and -1
// for up, for the winding count.
struct Edge {
    float x0, y0, y1, dxdy;
    int dir;
};

struct Crossing {
    float x;
    int dir;
    int edge;
};

std::vector<Edge> EdgesOf(const std::vector<Polygon>& polygons) {
    std::vector<Edge> edges;
    for (const Polygon& poly : polygons) {
        size_t n = poly.size();
        if (n < 3) continue;
        for (size_t i = 0; i < n; ++i) {
            engine::Vector2 a = poly[i], b = poly[(i + 1) % n];
            // Horizontal edges never cross a sample line and would divide by zero in the slope
            // below; non-finite points would spoil the sort and the crossings.
            if (a.y == b.y || !std::isfinite(a.x + a.y + b.x + b.y)) continue;
            int dir = b.y > a.y ? 1 : -1;
            if (dir < 0) std::swap(a, b);
            edges.push_back({a.x, a.y, b.y, (b.x - a.x) / (b.y - a.y), dir});
        }
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.y0 < r.y0; });
    return edges;
}

// Accumulates the spans of one pixel row: partial pixels directly, runs of whole pixels as a
// difference array.
class RowCoverage {
  public:
    // Two spare cells: a span ending at the right border has ib == width, and Emit clears up to
    // hi_ + 1.
    explicit RowCoverage(int width)
        : width_(width),
          partial_(size_t(width) + 2, 0.0f),
          runs_(size_t(width) + 2, 0.0f),
          out_(size_t(width) + 1, 0.0f) {}

    // Example: 2.25 to 5.5 at weight 0.2 adds 0.15 to pixel 2 and 0.1 to pixel 5, while runs_ gets
    // +0.2 at 3 and -0.2 at 5, so pixels 3 and 4 receive 0.2 each once summed. The cost doesn't
    // grow with the span's length.
    void AddSpan(float xa, float xb, float weight) {
        xa = std::clamp(xa, 0.0f, float(width_));
        xb = std::clamp(xb, 0.0f, float(width_));
        if (xb <= xa) return;
        int ia = int(xa), ib = int(xb);
        if (ia == ib) {
            partial_[ia] += (xb - xa) * weight;
        } else {
            partial_[ia] += (float(ia + 1) - xa) * weight;
            runs_[ia + 1] += weight;
            runs_[ib] -= weight;
            partial_[ib] += (xb - float(ib)) * weight;
        }
        lo_ = std::min(lo_, ia);
        hi_ = std::max(hi_, ib);
    }

    // Hands the row over and clears it.
    void Emit(int y, const CoverageRow& row) {
        // True when no span touched the row, both at the start and after a reset.
        if (hi_ < lo_) return;
        int last = std::min(hi_, width_ - 1);
        float run = 0.0f;
        int first = -1, end = lo_;
        for (int x = lo_; x <= last; ++x) {
            run += runs_[x];
            float c = std::min(1.0f, std::fabs(partial_[x] + run));
            out_[x - lo_] = c;
            if (c > 1e-4f) {
                if (first < 0) first = x;
                end = x + 1;
            }
        }
        // Empty pixels are trimmed from both ends, but gaps in the middle are passed on as zeros.
        // The pointer leads into a buffer the next row overwrites, so the callback must use it at
        // once.
        if (first >= 0) row(y, first, end, &out_[first - lo_]);
        std::fill(partial_.begin() + lo_, partial_.begin() + hi_ + 2, 0.0f);
        std::fill(runs_.begin() + lo_, runs_.begin() + hi_ + 2, 0.0f);
        lo_ = width_;
        hi_ = -1;
    }

  private:
    int width_;
    std::vector<float> partial_, runs_, out_;
    int lo_ = 1 << 30, hi_ = -1;
};

}  // namespace

// Shoelace sum: (0,0), (1,0), (1,1) gives 0.5, and the reverse order -0.5. An empty polygon gives
// 0.
float SignedArea(const Polygon& p) {
    float a = 0.0f;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const engine::Vector2& u = p[i];
        const engine::Vector2& v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

void Rasterize(const std::vector<Polygon>& polygons, FillRule rule, int width, int height,
               const CoverageRow& row) {
    if (width <= 0 || height <= 0) return;
    std::vector<Edge> edges = EdgesOf(polygons);
    if (edges.empty()) return;
    float top = edges.front().y0, bottom = top;
    for (const Edge& e : edges)
        bottom = std::max(bottom, e.y1);
    int yStart = std::max(0, int(std::floor(top)));
    int yEnd = std::min(height, int(std::ceil(bottom)));
    RowCoverage coverage(width);
    std::vector<int> active;
    std::vector<Crossing> crossings;
    size_t next = 0;
    const float weight = 1.0f / float(kSubRows);
    for (int y = yStart; y < yEnd; ++y) {
        for (int s = 0; s < kSubRows; ++s) {
            float sy = float(y) + (float(s) + 0.5f) * weight;
            // An edge counts for y0 <= sy < y1, so a vertex lying on a sample line isn't counted
            // twice. Adding before erasing also drops edges that end above the canvas or fit
            // between two samples.
            while (next < edges.size() && edges[next].y0 <= sy)
                active.push_back(int(next++));
            std::erase_if(active, [&](int i) { return edges[i].y1 <= sy; });
            crossings.clear();
            for (int i : active) {
                const Edge& e = edges[i];
                crossings.push_back({e.x0 + (sy - e.y0) * e.dxdy, e.dir, i});
            }
            // The active list keeps the last sub-row's order, so this is nearly sorted already.
            for (size_t i = 1; i < crossings.size(); ++i) {
                Crossing v = crossings[i];
                size_t j = i;
                for (; j > 0 && crossings[j - 1].x > v.x; --j)
                    crossings[j] = crossings[j - 1];
                crossings[j] = v;
            }
            // Keeps the sorted order for the next sub-row, which makes the insertion sort above
            // cheap.
            for (size_t i = 0; i < crossings.size(); ++i)
                active[i] = crossings[i].edge;
            int winding = 0;
            for (size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += crossings[i].dir;
                // Two overlapping shapes wound the same way give 2: inside for NonZero, a hole for
                // the even-odd rule.
                bool inside = rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
                if (inside) coverage.AddSpan(crossings[i].x, crossings[i + 1].x, weight);
            }
        }
        coverage.Emit(y, row);
    }
}

}  // namespace flipline::art::detail
