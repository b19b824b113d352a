#pragma once
// Colour helpers for UI graphics (images, texts). Each setter returns the colour it wrote;
// a missing graphic reads as white and is left alone.
#include "engine/math/color.h"

namespace engine {
class Graphic;
}

namespace flipline::ColorExtend {

engine::Color GetColor(const engine::Graphic* graphic);
engine::Color SetColor(engine::Graphic* graphic, engine::Color color);
// Keeps red, green and blue.
engine::Color SetAlpha(engine::Graphic* graphic, float alpha);

}  // namespace flipline::ColorExtend
