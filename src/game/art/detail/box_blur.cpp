#include "game/art/detail/box_blur.h"

#include <algorithm>
#include <cmath>

namespace flipline::art::detail {

namespace {

// One box pass along a line of `count` samples `stride` floats apart.
void BoxLine(float* line, int count, int stride, int channels, int r, std::vector<float>& tmp) {
    tmp.assign(size_t(count) * channels, 0.0f);
    float inv = 1.0f / float(2 * r + 1);
    for (int c = 0; c < channels; ++c) {
        float sum = 0.0f;
        for (int i = 0; i <= std::min(r, count - 1); ++i)
            sum += line[size_t(i) * stride + c];
        for (int i = 0; i < count; ++i) {
            tmp[size_t(i) * channels + c] = sum * inv;
            int add = i + r + 1, drop = i - r;
            if (add < count) sum += line[size_t(add) * stride + c];
            if (drop >= 0) sum -= line[size_t(drop) * stride + c];
        }
    }
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < channels; ++c)
            line[size_t(i) * stride + c] = tmp[size_t(i) * channels + c];
}

}  // namespace

void BoxBlur(std::vector<float>& data, int width, int height, int channels, float radius) {
    // Three passes of box radius r spread about as far as a Gaussian of sigma r.
    int r = int(std::lround(radius * 0.5f));
    if (r < 1 || width <= 0 || height <= 0) return;
    std::vector<float> tmp;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y)
            BoxLine(&data[size_t(y) * width * channels], width, channels, channels, r, tmp);
        for (int x = 0; x < width; ++x)
            BoxLine(&data[size_t(x) * channels], height, width * channels, channels, r, tmp);
    }
}

}  // namespace flipline::art::detail
