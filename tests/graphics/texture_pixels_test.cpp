// Textures whose pixels can be made again: the memory copy goes once the device holds it and
// comes back, the same, whenever it is read or written.
#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "graphics_fixture.h"

namespace graphics_test {
namespace {

// Left half red, right half blue.
std::vector<uint8_t> Halves(int w, int h) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            p[0] = x < w / 2 ? 255 : 0;
            p[2] = x < w / 2 ? 0 : 255;
            p[3] = 255;
        }
    return px;
}

class TexturePixelsTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        presentation->AddPass(Presentation::kOverlay - 1, [this](GraphicsDevice& d) {
            if (shown) d.DrawQuad(Rect(0, 0, kWidth, kHeight), Color::white(), shown.get());
        });
    }
    std::shared_ptr<Texture> Made(int* calls) {
        auto t = std::make_shared<Texture>(8, 8, Halves(8, 8));
        t->setFilterMode(FilterMode::Point);
        t->setPixelSource([calls] {
            ++*calls;
            return Halves(8, 8);
        });
        return t;
    }
    bool ShowsHalves() {
        Frame();
        return ColorNear(Pixel(kWidth / 4, kHeight / 2), Color::red()) &&
               ColorNear(Pixel(3 * kWidth / 4, kHeight / 2), Color::blue());
    }
    std::shared_ptr<Texture> shown;
};

TEST_F(TexturePixelsTest, AMadeAgainPictureLetsItsMemoryCopyGoOnceDrawn) {
    int calls = 0;
    shown = Made(&calls);
    ASSERT_TRUE(ShowsHalves());
    EXPECT_FALSE(shown->pixelsInMemory()) << "the device holds it";
    EXPECT_EQ(calls, 0);
    // Drawn again unchanged: nothing is uploaded or made again.
    EXPECT_TRUE(ShowsHalves());
    EXPECT_EQ(calls, 0);

    // On a new device (the window reopened) it is made again for the upload, and let go after.
    presentation.reset();
    Presentation::Options o;
    o.device.headless = true;
    o.device.width = kWidth;
    o.device.height = kHeight;
    presentation = std::make_unique<Presentation>(o);
    ASSERT_TRUE(presentation->ok());
    std::vector<uint8_t> frame;
    presentation->AddPass(Presentation::kOverlay, [&](GraphicsDevice& d) {
        d.DrawQuad(Rect(0, 0, kWidth, kHeight), Color::white(), shown.get());
        frame = d.ReadPixels(&frameWidth, &frameHeight);
    });
    runtime->RunFrame();
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(shown->pixelsInMemory());
    EXPECT_TRUE(ColorNear(PixelOf(frame, frameWidth, kWidth / 4, kHeight / 2), Color::red()));
    EXPECT_TRUE(ColorNear(PixelOf(frame, frameWidth, 3 * kWidth / 4, kHeight / 2), Color::blue()));

    // Read: made again, the same picture.
    EXPECT_TRUE(ColorNear(shown->GetPixel(1, 1), Color::red()));
    EXPECT_TRUE(ColorNear(shown->GetPixel(6, 6), Color::blue()));
    EXPECT_EQ(shown->pixels(), Halves(8, 8));
    EXPECT_EQ(calls, 2);
}

TEST_F(TexturePixelsTest, AWriteKeepsTheRestOfThePictureAndMakesItTheTexturesOwn) {
    int calls = 0;
    shown = Made(&calls);
    ASSERT_TRUE(ShowsHalves());
    ASSERT_FALSE(shown->pixelsInMemory());
    shown->SetPixel(0, 0, Color::green());
    EXPECT_TRUE(ColorNear(shown->GetPixel(0, 0), Color::green()));
    EXPECT_TRUE(ColorNear(shown->GetPixel(1, 1), Color::red())) << "the rest as it was";
    EXPECT_TRUE(ShowsHalves());
    EXPECT_TRUE(shown->pixelsInMemory()) << "changed pixels cannot be made again: kept";
    EXPECT_TRUE(ColorNear(shown->GetPixel(0, 0), Color::green()));
    EXPECT_EQ(calls, 1);
}

TEST_F(TexturePixelsTest, APictureWithoutASourceKeepsItsPixels) {
    shown = std::make_shared<Texture>(8, 8, Halves(8, 8));
    ASSERT_TRUE(ShowsHalves());
    EXPECT_TRUE(shown->pixelsInMemory());
}

}  // namespace
}  // namespace graphics_test
