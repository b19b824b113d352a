/*
 * Checks how a scaler turns the screen size into a canvas scale factor, and that the canvas still
 * covers the screen afterwards. Both tests add a CanvasScaler to a fresh canvas, change its
 * settings, force a canvas update and only then read scaleFactor and size. Size times factor has
 * to give the screen's pixels, so the two values are checked together.
 */
#include <cmath>

#include "ui_fixture.h"

namespace ui_test {
namespace {

using CanvasScalerTest = UiTest;

// Expand rows expect the smaller of the two ratios and Shrink rows the larger: 640 x 1440 gives
// 0.5 and 2.
struct ScaleCase {
    int width, height;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float expected;
};

TEST_F(CanvasScalerTest, ScaleWithScreenSizeBlendsWidthAndHeightRatios) {
    using M = CanvasScaler::ScreenMatchMode;
    // Reference 1280 x 720. At 2560 x 1080 the width ratio is 2 and the height ratio 1.5.
    const ScaleCase cases[] = {
        {1280, 720, M::MatchWidthOrHeight, 0.0f, 1.0f},
        {1920, 1080, M::MatchWidthOrHeight, 0.3f, 1.5f},  // same aspect: every match agrees
        {2560, 1080, M::MatchWidthOrHeight, 0.0f, 2.0f},
        {2560, 1080, M::MatchWidthOrHeight, 1.0f, 1.5f},
        {2560, 1080, M::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f * 1.5f)},  // log2 blend
        {2560, 1080, M::MatchWidthOrHeight, 0.25f, std::pow(2.0f, 0.75f) * std::pow(1.5f, 0.25f)},
        {640, 720, M::MatchWidthOrHeight, 0.5f, std::sqrt(0.5f)},
        {2560, 1080, M::Expand, 0.0f, 1.5f},
        {2560, 1080, M::Shrink, 0.0f, 2.0f},
        {640, 1440, M::Expand, 0.0f, 0.5f},
        {640, 1440, M::Shrink, 0.0f, 2.0f},
    };
    // One scaler serves the whole table, so the rows also show that no earlier mode or match
    // lingers.
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->setUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({1280, 720});
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        scaler->setScreenMatchMode(c.mode);
        scaler->setMatchWidthOrHeight(c.match);
        Screen::SetSize(c.width, c.height);
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
        // The canvas covers the screen in canvas units.
        EXPECT_NEAR(canvas->size().x * c.expected, float(c.width), 1e-2f);
        EXPECT_NEAR(canvas->size().y * c.expected, float(c.height), 1e-2f);
        // Corner 2 is the top right one in screen pixels, so the canvas must end where the screen
        // does.
        auto corners = Rt(canvas)->worldCorners();
        EXPECT_NEAR(corners[2].x, float(c.width), 1e-2f);
        EXPECT_NEAR(corners[2].y, float(c.height), 1e-2f);
    }
}

TEST_F(CanvasScalerTest, ConstantPixelSizeUsesItsFactorAndDisablingResets) {
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->setScaleFactor(2.0f);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    // The 800 pixel wide screen holds 800 / 2 = 400 canvas units.
    EXPECT_NEAR(canvas->size().x, 400.0f, kEps);
    scaler->setEnabled(false);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    EXPECT_NEAR(canvas->size().x, 800.0f, kEps);
}

}  // namespace
}  // namespace ui_test
