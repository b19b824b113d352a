#include <cmath>

#include "ui_fixture.h"

namespace ui_test {
namespace {

float AlphaAt(const SpritePtr& s, int x, int y) {
    return s->texture->GetPixel(x, y).a;
}

float CoveredArea(const SpritePtr& s) {
    float sum = 0;
    for (int y = 0; y < s->texture->height(); ++y)
        for (int x = 0; x < s->texture->width(); ++x)
            sum += AlphaAt(s, x, y);
    return sum;
}

TEST(SpritePainterTest, RoundedRectanglesAreSmoothAndSliceable) {
    ShapeStyle style;
    style.fill = Color::white();
    SpritePtr s = SpritePainter::RoundedRect(100, 60, 20, style);
    int w = s->texture->width(), h = s->texture->height();
    EXPECT_GE(w, 100);
    EXPECT_GE(h, 60);
    EXPECT_FLOAT_EQ(AlphaAt(s, w / 2, h / 2), 1.0f);
    EXPECT_FLOAT_EQ(AlphaAt(s, 1, 1), 0.0f);  // the corner is rounded away
    // The rounded corner has partly covered pixels along its edge: anti-aliased.
    int partial = 0;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x) {
            float a = AlphaAt(s, x, y);
            if (a > 0.05f && a < 0.95f) ++partial;
        }
    EXPECT_GT(partial, 15);
    // Area: the box minus four corners that are a square less a quarter circle each.
    float expected = 100 * 60 - (4 - Mathf::PI) * 20 * 20;
    EXPECT_NEAR(CoveredArea(s), expected, expected * 0.01f);
    // 9-slice borders cover the corner radius.
    EXPECT_GE(s->border.x, 20.0f);
    EXPECT_LT(s->border.x + s->border.z, float(w));
}

TEST(SpritePainterTest, BordersGradientsAndShadows) {
    ShapeStyle style;
    style.fill = Color::red();
    style.fillBottom = Color::blue();
    style.borderWidth = 4;
    style.borderColor = Color::white();
    SpritePtr s = SpritePainter::RoundedRect(80, 80, 10, style);
    int w = s->texture->width();
    Color top = s->texture->GetPixel(w / 2, 10), bottom = s->texture->GetPixel(w / 2, 70);
    EXPECT_GT(top.r, top.b);
    EXPECT_GT(bottom.b, bottom.r);
    Color edge = s->texture->GetPixel(w / 2, 2);  // inside the 4-unit border
    EXPECT_EQ(edge, Color::white());

    style.borderWidth = 0;
    style.shadow = true;
    style.shadowOffset = {0, -6};
    style.shadowBlur = 4;
    SpritePtr shadowed = SpritePainter::RoundedRect(80, 80, 10, style);
    int sw = shadowed->texture->width(), sh = shadowed->texture->height();
    EXPECT_GT(sh, 80 + 6);
    // Below the shape there is some dark, half-transparent shadow; above there is none.
    Color below = shadowed->texture->GetPixel(sw / 2, sh - 3);
    Color above = shadowed->texture->GetPixel(sw / 2, 0);
    EXPECT_GT(below.a, 0.05f);
    EXPECT_LT(below.a, 0.5f);
    EXPECT_LT(below.r + below.g + below.b, 0.1f);
    EXPECT_FLOAT_EQ(above.a, 0.0f);
}

TEST(SpritePainterTest, CirclesRingsPolygonsAndStarsCoverTheirArea) {
    struct Case {
        const char* what;
        SpritePtr sprite;
        float area;
    };
    const float pi = Mathf::PI;
    const Case cases[] = {
        {"circle", SpritePainter::Circle(64), pi * 32 * 32},
        {"ring", SpritePainter::Ring(64, 8), pi * (32 * 32 - 24 * 24)},
        // A regular hexagon of circumradius 32.
        {"hexagon", SpritePainter::RegularPolygon(64, 6), 1.5f * std::sqrt(3.0f) * 32 * 32},
        // Five points, inner radius 16: ten triangles of sides 32 and 16 with 36 degrees.
        {"star", SpritePainter::Star(64, 5, 0.5f),
         10 * 0.5f * 32 * 16 * std::sin(36.0f * Mathf::Deg2Rad)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(CoveredArea(c.sprite), c.area, c.area * 0.02f);
    }
    // A ring is hollow.
    SpritePtr ring = cases[1].sprite;
    EXPECT_FLOAT_EQ(AlphaAt(ring, ring->texture->width() / 2, ring->texture->height() / 2), 0.0f);
}

TEST(SpritePainterTest, PixelScaleKeepsTheNativeSize) {
    ShapeStyle style;
    style.pixelScale = 2;
    SpritePtr s = SpritePainter::RoundedRect(50, 20, 5, style);
    EXPECT_GE(s->texture->width(), 100);
    EXPECT_FLOAT_EQ(s->pixelsPerUnit, 200.0f);
}

}  // namespace
}  // namespace ui_test
