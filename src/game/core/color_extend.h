#pragma once
// Colour helpers: alpha from bytes or fractions, hexadecimal texts and rich-text colour tags.
// The forms that act on renderers and UI graphics are in color_extend_components.h.
#include <string>

#include "engine/math/color.h"

namespace flipline::ColorExtend {

// Alpha alpha/255, or 1 when negative; red, green and blue kept.
engine::Color SetAlpha(engine::Color color, int alpha);
// Alpha as given, or 1 when negative.
engine::Color SetAlpha(engine::Color color, float alpha);
// "RRGGBBAA", upper case, no '#', with alpha alpha/255.
std::string ConverterColor(engine::Color color, int alpha);
// "<color=#RRGGBBFF>str</color>".
std::string ConvertStringColor(const std::string& str, engine::Color color);

}  // namespace flipline::ColorExtend
