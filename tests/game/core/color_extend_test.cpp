/*
 * Checks the colour helpers that work on plain values, without a runtime.
 */
#include "game/core/color_extend.h"

#include <gtest/gtest.h>

using namespace flipline;
using engine::Color;

namespace {

TEST(ColorExtendTest, AlphaFromBytesAndFractions) {
    Color c(0.2f, 0.4f, 0.6f, 0.3f);
    // The literal's type picks the overload: an int counts in 255ths, a float is a fraction.
    // Negative input gives full opacity in both.
    EXPECT_FLOAT_EQ(ColorExtend::SetAlpha(c, -1).a, 1.0f);
    EXPECT_FLOAT_EQ(ColorExtend::SetAlpha(c, 128).a, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(ColorExtend::SetAlpha(c, 0).a, 0.0f);
    EXPECT_FLOAT_EQ(ColorExtend::SetAlpha(c, -0.5f).a, 1.0f);
    EXPECT_FLOAT_EQ(ColorExtend::SetAlpha(c, 0.25f).a, 0.25f);
    Color kept = ColorExtend::SetAlpha(c, 10);
    EXPECT_EQ(Color(kept.r, kept.g, kept.b, c.a), c) << "red, green and blue are kept";
}

TEST(ColorExtendTest, HexTextsAndTags) {
    // Half green is 0.5 * 255 = 127.5, which rounds up to 128, hex 80.
    EXPECT_EQ(ColorExtend::ConverterColor(Color(1, 0.5f, 0, 1), 255), "FF8000FF");
    EXPECT_EQ(ColorExtend::ConverterColor(Color(0, 0, 0, 1), 0), "00000000");
    EXPECT_EQ(ColorExtend::ConverterColor(Color(1, 1, 1, 1), -1), "FFFFFFFF");
    // The tag is opaque although the colour's alpha is 0.2.
    EXPECT_EQ(ColorExtend::ConvertStringColor("x2", Color(1, 0, 0, 0.2f)),
              "<color=#FF0000FF>x2</color>");
}

}  // namespace
