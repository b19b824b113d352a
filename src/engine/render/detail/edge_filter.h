#pragma once
// Internal: smooths the stair-steps of a drawn picture in place, for renderers that cannot
// multisample (the software renderer). Each pixel on a contrast edge finds how far the edge
// runs either way along its row or column and is blended with its neighbour across the edge
// by where it sits on that run, so a shallow slope becomes an even ramp instead of steps. Flat
// areas are left untouched.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::detail {

// Where the colour bytes sit in a 32-bit pixel (bit shifts of red, green and blue).
struct PixelLayout {
    int redShift = 0;
    int greenShift = 8;
    int blueShift = 16;
};

class EdgeFilter {
  public:
    EdgeFilter();
    ~EdgeFilter();
    EdgeFilter(const EdgeFilter&) = delete;
    EdgeFilter& operator=(const EdgeFilter&) = delete;

    // `pixels` is `height` rows of `width` pixels, `pitch` bytes apart. The outermost row and
    // column of pixels are left as they are.
    void Apply(uint8_t* pixels, int width, int height, int pitch, PixelLayout layout);

  private:
    void Prepare(const uint8_t* pixels, int width, int pitch, PixelLayout layout, int y0, int y1);
    void Filter(uint8_t* pixels, int width, int height, int pitch, int y0, int y1) const;

    std::vector<uint32_t> copy_;  // the picture as it was, row after row
    std::vector<uint8_t> luma_;
    struct Workers;
    std::unique_ptr<Workers> workers_;
};

}  // namespace engine::detail
