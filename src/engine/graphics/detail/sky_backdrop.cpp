/*
 * Paints a vertical gradient by stretching a texture one pixel wide over the whole target. Draw
 * clears first if the sky is see-through, has Refresh rebuild the texture when the colours
 * changed, then sends one quad straight to the device.
 */
#include "engine/graphics/detail/sky_backdrop.h"

#include <algorithm>
#include <cmath>

#include "engine/render/graphics_device.h"
#include "engine/render/texture.h"

namespace engine::detail {

namespace {

// Enough bands that neighbours differ by at most one colour step.
int BandsFor(Color top, Color bottom) {
    // The channel that changes most decides: a difference of 0.5 gives 127.5 steps, so 128 bands.
    // Equal colours give 0, raised to one band.
    float steps = std::max({std::fabs(top.r - bottom.r), std::fabs(top.g - bottom.g),
                            std::fabs(top.b - bottom.b), std::fabs(top.a - bottom.a)}) *
                  255.0f;
    return std::clamp(static_cast<int>(std::ceil(steps)), 1, 256);
}

}  // namespace

void SkyBackdrop::Refresh(Color top, Color bottom) {
    const int bands = BandsFor(top, bottom);
    // Steady colours reuse the texture; a sky that changes each frame rebuilds it each frame.
    if (texture_ && texture_->height() == bands && top_ == top && bottom_ == bottom) return;
    texture_ = std::make_shared<Texture>(1, bands);
    // Point sampling keeps the bands flat when the column is stretched.
    texture_->setFilterMode(FilterMode::Point);
    texture_->setName("sky-gradient");
    // Each band takes the colour at its middle, so two bands sample at 0.25 and 0.75. Row 0 is the
    // top of the sky.
    for (int i = 0; i < bands; ++i)
        texture_->SetPixel(0, i, Color::Lerp(top, bottom, (i + 0.5f) / bands));
    top_ = top;
    bottom_ = bottom;
}

void SkyBackdrop::Draw(GraphicsDevice& device, Color top, Color bottom, Color behind, int width,
                       int height, RenderStats& stats) {
    // An opaque quad covers every pixel, so both the clear and the blending can be skipped.
    const bool opaque = top.a >= 0.999f && bottom.a >= 0.999f;
    if (!opaque) device.Clear(behind);
    // A column of flat bands stretched over the picture: as smooth as a per-pixel gradient,
    // and a plain stretched copy to draw.
    Refresh(top, bottom);
    const float w = float(width), h = float(height);
    const Vertex2D quad[4] = {{{0, 0}, Color::white(), {0, 0}},
                              {{w, 0}, Color::white(), {1, 0}},
                              {{w, h}, Color::white(), {1, 1}},
                              {{0, h}, Color::white(), {0, 1}}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    device.DrawGeometry(quad, 4, kIndices, 6, texture_.get(),
                        opaque ? BlendMode::None : BlendMode::Alpha);
    // Counted here because the quad does not go through the draw list.
    ++stats.drawCalls;
    stats.trianglesSubmitted += 2;
    stats.trianglesDrawn += 2;
}

}  // namespace engine::detail
