#pragma once
// Internal: the house look shared by the painters: colour helpers, glossy outlined shapes,
// soft shadows and the sprite a finished canvas becomes.
#include <cstdint>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite.h"
#include "game/art/vector_canvas.h"

namespace flipline::art {

using engine::Color;
using engine::Vector2;

inline constexpr float kPi = 3.14159265358979f;

Color Hex(uint32_t rgb, float alpha = 1.0f);
Color Lighten(Color c, float amount);  // towards white
Color Darken(Color c, float amount);   // towards black
Color Mix(Color a, Color b, float t);
// Perceived brightness 0..1.
float Luma(Color c);

// A filled shape in the house style: soft drop shadow, a top-to-bottom gradient around
// `base`, and a darker outline. `top` and `bottom` bound the gradient (path units).
struct GlossyStyle {
    float outline = 3.0f;
    float shadowBlur = 6.0f;
    Vector2 shadowOffset{0.0f, 3.0f};
    float shadowAlpha = 0.35f;
    float lightTop = 0.35f;    // how much lighter the top is
    float darkBottom = 0.25f;  // how much darker the bottom is
    float outlineDark = 0.55f;
};
void PaintGlossy(Canvas& c, const Path& shape, Color base, float top, float bottom,
                 const GlossyStyle& style = {});
// A soft white sheen over the upper part of a shape already painted (clipped to it).
void PaintSheen(Canvas& c, const Path& shape, float top, float bottom, float alpha = 0.45f);

// The finished picture, named, with optional 9-slice borders (left, bottom, right, top).
engine::SpritePtr ToSprite(const Canvas& c, const std::string& name, engine::Vector4 border = {});

}  // namespace flipline::art
