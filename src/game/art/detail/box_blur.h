#pragma once
// Internal: a fast blur close to a Gaussian (three box passes each way) over interleaved float
// channels; outside the buffer counts as zero, so shapes fade out at the edges.
#include <vector>

namespace flipline::art::detail {

void BoxBlur(std::vector<float>& data, int width, int height, int channels, float radius);

}  // namespace flipline::art::detail
