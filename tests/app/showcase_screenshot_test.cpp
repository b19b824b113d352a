#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "engine/log.h"
#include "engine/render/graphics_device.h"
#include "engine/render/presentation.h"
#include "engine/render/texture.h"
#include "game/core/game_scenes.h"
#include "screenshot_compare.h"
#include "support/runtime_fixture.h"

namespace {

flipline::GameSetup SceneSetup(const char* scene) {
    flipline::GameSetup setup;
    setup.firstScene = scene;
    return setup;
}

using ShowcaseTest = testing_support::RuntimeTest;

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

    screenshot_test::ExpectMatchesReference(shot, w, h, "showcase", dataDir);
}

}  // namespace
