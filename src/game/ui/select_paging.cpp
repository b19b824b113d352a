/*
 * Stateless arithmetic on entry numbers counted from 1.
 */
#include "game/ui/select_paging.h"

#include <algorithm>

namespace flipline::select_paging {

int Turn(int current, int step, int count) {
    if (count <= 0) return current;
    return std::clamp(current + step, 1, count);
}

int PageOf(int index, int perPage) {
    if (perPage <= 0 || index < 1) return 0;
    // With 10 to a page, entry 10 is on page 0 and entry 11 on page 1.
    return (index - 1) / perPage;
}

std::vector<float> PopInDelays(size_t count, int currentIndex, float step) {
    std::vector<float> out;
    out.reserve(count);
    float delay = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        // For currentIndex 15, `i` 0 to 4 wait 0 and `i` 5 is the first to wait one step.
        if (int(i) >= currentIndex - 10) delay += step;
        out.push_back(delay);
    }
    return out;
}

}  // namespace flipline::select_paging
