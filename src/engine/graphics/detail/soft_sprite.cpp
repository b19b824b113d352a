/*
 * Computes a white square texture pixel by pixel, with an alpha that falls from the centre to the
 * border.
 */
#include "engine/graphics/detail/soft_sprite.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

std::shared_ptr<Texture> MakeSoftSprite(ParticleShape shape, int size) {
    auto t = std::make_shared<Texture>(size, size);
    const bool circle = shape == ParticleShape::Circle;
    // A solid core fading out towards the border.
    const float core = circle ? 0.45f : 0.7f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixel centres map to -1..1 evenly on both sides: at size 64 the first is -0.984 and
            // the last 0.984.
            float u = (x + 0.5f) / size * 2.0f - 1.0f;
            float v = (y + 0.5f) / size * 2.0f - 1.0f;
            // The larger axis distance gives square contours, the straight-line distance round
            // ones.
            float d = circle ? std::sqrt(u * u + v * v) : std::max(std::fabs(u), std::fabs(v));
            float alpha = 1.0f - Mathf::SmoothStep(0.0f, 1.0f, (d - core) / (1.0f - core));
            t->SetPixel(x, y, Color(1, 1, 1, Mathf::Clamp01(alpha)));
        }
    t->setName(circle ? "particle-circle" : "particle-square");
    return t;
}

}  // namespace engine::detail
