#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "engine/log.h"
#include "engine/render/graphics_device.h"
#include "engine/render/presentation.h"
#include "engine/render/texture.h"
#include "game/core/game_scenes.h"
#include "support/runtime_fixture.h"

#ifndef FLIPLINE_TEST_REFERENCE_DIR
#define FLIPLINE_TEST_REFERENCE_DIR "tests/app/reference"
#endif

namespace {

flipline::GameSetup SceneSetup(const char* scene) {
    flipline::GameSetup setup;
    setup.firstScene = scene;
    return setup;
}

using ShowcaseTest = testing_support::RuntimeTest;

struct Difference {
    double meanPerChannel = 0;  // 0..255
    double farPixelShare = 0;   // pixels with a channel off by more than 48
};

Difference Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    Difference d;
    size_t pixels = a.size() / 4;
    long far = 0;
    double sum = 0;
    for (size_t i = 0; i < pixels; ++i) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            int diff = std::abs(int(a[i * 4 + c]) - int(b[i * 4 + c]));
            sum += diff;
            worst = std::max(worst, diff);
        }
        far += worst > 48;
    }
    d.meanPerChannel = sum / (pixels * 3.0);
    d.farPixelShare = double(far) / double(pixels);
    return d;
}

// The showcase under the pinned software renderer, compared with its reference picture with a
// tolerance (fonts and blending may differ by a shade between builds of the libraries).
TEST_F(ShowcaseTest, MatchesItsReferencePicture) {
    engine::Presentation::Options o;
    o.device.headless = true;
    o.device.width = 1280;
    o.device.height = 720;
    engine::Presentation presentation(o);
    ASSERT_TRUE(presentation.ok());
    ASSERT_TRUE(presentation.device().software());
    ASSERT_TRUE(flipline::StartGame(SceneSetup("Showcase")));
    Frames(60);
    int w = 0, h = 0;
    std::vector<uint8_t> shot = presentation.device().ReadPixels(&w, &h);
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);

    // A real picture, not a blank screen: many colours, sky on top, ground below.
    std::set<uint32_t> colours;
    for (size_t i = 0; i < shot.size(); i += 4 * 7)
        colours.insert(uint32_t(shot[i]) << 16 | uint32_t(shot[i + 1]) << 8 | shot[i + 2]);
    EXPECT_GT(colours.size(), 500u);
    auto at = [&](int x, int y) { return &shot[(size_t(y) * w + x) * 4]; };
    EXPECT_GT(at(640, 5)[2], at(640, 5)[0]) << "blue sky at the top";

    std::string reference = std::string(FLIPLINE_TEST_REFERENCE_DIR) + "/showcase.png";
    if (const char* update = std::getenv("FLIPLINE_UPDATE_REFERENCES"); update && *update == '1') {
        ASSERT_TRUE(engine::WritePng(reference, w, h, shot));
        GTEST_SKIP() << "reference written to " << reference;
    }
    auto expected = engine::Texture::Load(reference);
    ASSERT_TRUE(expected) << "no reference picture; run with FLIPLINE_UPDATE_REFERENCES=1";
    ASSERT_EQ(expected->width(), w);
    ASSERT_EQ(expected->height(), h);
    Difference d = Compare(shot, expected->pixels());
    EXPECT_LT(d.meanPerChannel, 4.0);
    EXPECT_LT(d.farPixelShare, 0.02);
    if (d.meanPerChannel >= 4.0 || d.farPixelShare >= 0.02) {
        std::string out = dataDir + "/showcase-actual.png";
        engine::WritePng(out, w, h, shot);
        ADD_FAILURE() << "the picture differs (mean " << d.meanPerChannel << ", far "
                      << d.farPixelShare * 100 << "%); it is at " << out;
    }
}

}  // namespace
