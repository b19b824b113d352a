#pragma once
// A colour ramp over 0..1 from colour keys and alpha keys.
#include <vector>

#include "engine/math/color.h"

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

enum class GradientMode { Blend, Fixed };

class Gradient {
  public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas,
             GradientMode mode = GradientMode::Blend);
    static Gradient TwoColors(Color from, Color to);

    // Blend: linear between the keys around t; Fixed: the first key at or after t.
    Color Evaluate(float t) const;
    GradientMode mode = GradientMode::Blend;
    const std::vector<GradientColorKey>& colorKeys() const { return colors_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphas_; }

  private:
    std::vector<GradientColorKey> colors_{{Color::white(), 0.0f}, {Color::white(), 1.0f}};
    std::vector<GradientAlphaKey> alphas_{{1.0f, 0.0f}, {1.0f, 1.0f}};
};

}  // namespace engine
