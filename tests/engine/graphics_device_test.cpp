/*
 * Exercises drawing and input without a visible window. The device tests open a small headless
 * device, draw into it and compare single pixels read back from memory. The presentation test
 * registers passes and a screenshot request, then lets one frame carry them out. The input tests
 * queue simulated events and check what the polling calls report; an event becomes visible only
 * once a frame has run.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/graphics_device.h"
#include "engine/render/presentation.h"
#include "engine/render/texture.h"
#include "support/runtime_fixture.h"

using namespace engine;

namespace {

// Rows are stored one after another with four bytes per pixel. With a width of 64, pixel (10, 10)
// starts at byte (10 * 64 + 10) * 4 = 2600. The position is not range-checked, so callers must
// stay inside the image.
Color PixelAt(const std::vector<uint8_t>& px, int w, int x, int y) {
    const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

TEST(GraphicsDeviceTest, HeadlessDeviceDrawsTrianglesAndReadsThemBack) {
    GraphicsDevice d;
    GraphicsDevice::Options o;
    o.width = 64;
    o.height = 32;
    o.headless = true;
    ASSERT_TRUE(d.Open(o));
    EXPECT_TRUE(d.software());
    d.Clear(Color::black());
    // The quad covers the left half of the 64-pixel width, so x = 10 falls inside it and x = 50
    // still shows the clear colour.
    d.DrawQuad(Rect(0, 0, 32, 32), Color::red());
    int w = 0, h = 0;
    auto px = d.ReadPixels(&w, &h);
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 32);
    EXPECT_EQ(PixelAt(px, w, 10, 10), Color::red());
    EXPECT_EQ(PixelAt(px, w, 50, 10), Color::black());
}

TEST(GraphicsDeviceTest, TexturedQuadSamplesTheTexture) {
    GraphicsDevice d;
    GraphicsDevice::Options o;
    o.width = 16;
    o.height = 16;
    o.headless = true;
    ASSERT_TRUE(d.Open(o));
    Texture t(2, 1);
    // Point filtering keeps the two texels unblended. Stretched over 16 pixels, each one fills 8
    // columns, so x = 2 is pure green and x = 13 pure blue.
    t.setFilterMode(FilterMode::Point);
    t.SetPixel(0, 0, Color::green());
    t.SetPixel(1, 0, Color::blue());
    d.Clear(Color::black());
    d.DrawQuad(Rect(0, 0, 16, 16), Color::white(), &t);
    int w = 0;
    auto px = d.ReadPixels(&w);
    EXPECT_EQ(PixelAt(px, w, 2, 8), Color::green());
    EXPECT_EQ(PixelAt(px, w, 13, 8), Color::blue());
}

TEST(GraphicsDeviceTest, RenderTargetReadBack) {
    GraphicsDevice d;
    GraphicsDevice::Options o;
    o.width = 8;
    o.height = 8;
    o.headless = true;
    ASSERT_TRUE(d.Open(o));
    auto target = Texture::CreateRenderTarget(4, 4);
    ASSERT_TRUE(d.BeginTarget(target.get()));
    d.Clear(Color(1, 1, 0, 1));
    d.EndTarget();
    // The drawing happened on the device, so the pixels must be copied back into the texture
    // before GetPixel can see them.
    ASSERT_TRUE(d.ReadBack(target.get()));
    EXPECT_EQ(target->GetPixel(1, 1), Color(1, 1, 0, 1));
}

using PresentationTest = testing_support::RuntimeTest;

TEST_F(PresentationTest, PassesRunInOrderAndScreenshotIsWritten) {
    Presentation::Options o;
    o.device.headless = true;
    o.device.width = 32;
    o.device.height = 16;
    Presentation p(o);
    ASSERT_TRUE(p.ok());
    std::vector<int> order;
    // The UI pass is added before the world pass on purpose: the expected order {1, 2} then proves
    // that the pass constant decides the order, not the order of the calls.
    p.AddPass(Presentation::kUi, [&](GraphicsDevice&) { order.push_back(2); });
    p.AddPass(Presentation::kWorld, [&](GraphicsDevice& dev) {
        order.push_back(1);
        dev.DrawQuad(Rect(0, 0, 32, 16), Color::white());
    });
    std::string shot = dataDir + "/shot.png";
    bool saved = false;
    // This only files the request; the callback sets the flag during the next frame, once the file
    // has been written.
    p.RequestScreenshot(shot, [&](bool ok) { saved = ok; });
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(saved);
    // Loading the file again checks its contents as well as its existence; the world pass filled
    // the frame with white.
    auto loaded = Texture::Load(shot);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), 32);
    EXPECT_EQ(loaded->GetPixel(5, 5), Color::white());
}

using InputTest = testing_support::RuntimeTest;

TEST_F(InputTest, TouchPhasesAdvanceFrameByFrame) {
    // The 3 is the finger's id, while GetTouch takes a position in the list of current touches, so
    // the only touch is read at 0.
    Input::SimulateTouch(3, {10, 10}, TouchPhase::Began);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // With no new event, a touch that has begun turns stationary by itself.
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::SimulateTouch(3, {15, 10}, TouchPhase::Moved);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the move since the last position: 15 - 10 = 5.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 5.0f);
    Input::SimulateTouch(3, {15, 10}, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // A touch stays listed for one frame as Ended and drops out on the next.
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreBothSeen) {
    Input::SimulateMouseMove({5, 5});
    // Both events arrive before a frame runs. The release is held over to the following frame;
    // otherwise the press would be cancelled before game code could see it.
    Input::SimulateMouseButton(0, true);
    Input::SimulateMouseButton(0, false);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 1) << "the held mouse reports as touch 0";
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, KeysAndTiltKeys) {
    Input::SimulateKey(KeyCode::E, true);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
    // The tilt is read after 30 more frames with the key held. The key-down flag lasts for one
    // frame only, while GetKey stays true until the release.
    Frames(30);
    EXPECT_GT(Input::acceleration().x, 0.6f);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::E));
    EXPECT_TRUE(Input::GetKey(KeyCode::E));
    Input::SimulateKey(KeyCode::E, false);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
}

}  // namespace
