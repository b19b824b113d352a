/*
 * Edits engine colours as copies and formats them as text; the text helpers get their alpha
 * through the integer SetAlpha.
 */
#include "game/core/color_extend.h"

#include <cstdio>

namespace flipline::ColorExtend {

engine::Color SetAlpha(engine::Color color, int alpha) {
    // The int form counts in 255ths, so 51 gives 0.2, while the float form takes 0.2 itself; the
    // argument's type picks the scale.
    color.a = alpha < 0 ? 1.0f : static_cast<float>(alpha) / 255.0f;
    return color;
}

engine::Color SetAlpha(engine::Color color, float alpha) {
    color.a = alpha < 0.0f ? 1.0f : alpha;
    return color;
}

std::string ConverterColor(engine::Color color, int alpha) {
    engine::Color c = SetAlpha(color, alpha);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", engine::Color::ToByte(c.r),
                  engine::Color::ToByte(c.g), engine::Color::ToByte(c.b),
                  engine::Color::ToByte(c.a));
    return buf;
}

std::string ConvertStringColor(const std::string& str, engine::Color color) {
    return "<color=#" + ConverterColor(color, 255) + ">" + str + "</color>";
}

}  // namespace flipline::ColorExtend
