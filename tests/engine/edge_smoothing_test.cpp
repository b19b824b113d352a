// Smooth edges: the software renderer's filter on its own, and the Presentation smoothing the
// world's picture (not the UI drawn over it) as the quality settings say.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "engine/application.h"
#include "engine/render/detail/edge_filter.h"
#include "engine/render/graphics_device.h"
#include "engine/render/presentation.h"
#include "support/runtime_fixture.h"

using namespace engine;

namespace {

// A grey picture, one byte of grey repeated in each colour byte.
struct Picture {
    int width, height;
    std::vector<uint32_t> pixels;
    Picture(int w, int h) : width(w), height(h), pixels(size_t(w) * h, 0xFF000000u) {}
    void Set(int x, int y, int grey) {
        pixels[size_t(y) * width + x] = 0xFF000000u | uint32_t(grey) * 0x010101u;
    }
    int Grey(int x, int y) const { return int(pixels[size_t(y) * width + x] & 0xFF); }
    void Filter() {
        detail::EdgeFilter filter;
        filter.Apply(reinterpret_cast<uint8_t*>(pixels.data()), width, height, width * 4, {});
    }
};

// White below a line that rises one pixel every `run` pixels, drawn with hard steps.
Picture Staircase(int run) {
    Picture p(96, 24);
    for (int x = 0; x < p.width; ++x)
        for (int y = 0; y < p.height; ++y)
            p.Set(x, y, y >= 16 - x / run ? 255 : 0);
    return p;
}

TEST(EdgeFilterTest, AShallowStaircaseBecomesAnEvenRamp) {
    const int run = 8;
    Picture before = Staircase(run);
    Picture after = before;
    after.Filter();
    // Inside one step (the line is at y = 13 for x 24..31), the pixels on either side of the
    // step blend by where they sit along it: the greys change steadily, not all at once.
    std::set<int> greys;
    for (int x = 24; x < 32; ++x) {
        greys.insert(after.Grey(x, 12));
        greys.insert(after.Grey(x, 13));
    }
    EXPECT_GE(greys.size(), 6u);
    // Along the run, the pixel just above the white grows lighter towards the next step up.
    for (int x = 25; x < 32; ++x)
        EXPECT_GE(after.Grey(x, 12), after.Grey(x - 1, 12)) << x;
    EXPECT_GT(after.Grey(31, 12), after.Grey(24, 12) + 60);
    // The edge's amount of light stays where it was: each column's sum changes by little.
    for (int x = 8; x < 88; ++x) {
        int sumBefore = 0, sumAfter = 0;
        for (int y = 0; y < before.height; ++y) {
            sumBefore += before.Grey(x, y);
            sumAfter += after.Grey(x, y);
        }
        EXPECT_NEAR(sumAfter, sumBefore, 160) << x;
    }
}

TEST(EdgeFilterTest, FlatAreasFaintStepsAndTheBorderAreLeftAlone) {
    Picture flat(32, 16);
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 16; ++y)
            flat.Set(x, y, x < 16 ? 90 : 94);  // a step too faint to be an edge
    Picture filtered = flat;
    filtered.Filter();
    EXPECT_EQ(filtered.pixels, flat.pixels);

    Picture stairs = Staircase(8);
    Picture after = stairs;
    after.Filter();
    for (int x = 0; x < stairs.width; ++x) {
        EXPECT_EQ(after.Grey(x, 0), stairs.Grey(x, 0));
        EXPECT_EQ(after.Grey(x, stairs.height - 1), stairs.Grey(x, stairs.height - 1));
    }
    for (int y = 0; y < stairs.height; ++y) {
        EXPECT_EQ(after.Grey(0, y), stairs.Grey(0, y));
        EXPECT_EQ(after.Grey(stairs.width - 1, y), stairs.Grey(stairs.width - 1, y));
    }
    // Far from the line nothing moves.
    EXPECT_EQ(after.Grey(40, 2), 0);
    EXPECT_EQ(after.Grey(40, 22), 255);
}

TEST(EdgeFilterTest, ApplyingTwiceToTheSameFilterGivesTheSamePicture) {
    // The filter keeps its scratch between frames; a second frame must not see the first.
    detail::EdgeFilter filter;
    Picture a = Staircase(6), b = Staircase(6);
    filter.Apply(reinterpret_cast<uint8_t*>(a.pixels.data()), a.width, a.height, a.width * 4, {});
    filter.Apply(reinterpret_cast<uint8_t*>(b.pixels.data()), b.width, b.height, b.width * 4, {});
    EXPECT_EQ(a.pixels, b.pixels);
}

class EdgeSmoothingTest : public testing_support::RuntimeTest {
  protected:
    static constexpr int kSize = 64;

    // A slanted white triangle on black: in the world pass on the left half, in the UI pass on
    // the right half. Returns how many in-between greys each half has.
    std::pair<size_t, size_t> GreysAfterAFrame() {
        Presentation::Options o;
        o.device.headless = true;
        o.device.width = kSize * 2;
        o.device.height = kSize;
        o.clearColor = Color::black();
        Presentation p(o);
        EXPECT_TRUE(p.ok());
        auto slant = [](GraphicsDevice& d, float x0) {
            Vertex2D v[3] = {{{x0 + 4, 4}, Color::white(), {}},
                             {{x0 + 60, 20}, Color::white(), {}},
                             {{x0 + 10, 60}, Color::white(), {}}};
            d.DrawGeometry(v, 3, nullptr, 0);
        };
        p.AddPass(Presentation::kWorld, [&](GraphicsDevice& d) { slant(d, 0); });
        p.AddPass(Presentation::kUi, [&](GraphicsDevice& d) { slant(d, kSize); });
        std::vector<uint8_t> px;
        p.AddPass(Presentation::kOverlay, [&](GraphicsDevice& d) { px = d.ReadPixels(); });
        Frames(1);
        smoothing = p.device().edgeSmoothing();
        std::set<int> world, ui;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize * 2; ++x) {
                int grey = px[(size_t(y) * kSize * 2 + x) * 4];
                if (grey > 0 && grey < 255) (x < kSize ? world : ui).insert(grey);
            }
        return {world.size(), ui.size()};
    }
    EdgeSmoothing smoothing = EdgeSmoothing::None;
};

TEST_F(EdgeSmoothingTest, TheWorldIsSmoothedAndTheUiDrawnOverItIsNot) {
    QualitySettings::setAntiAliasing(4);
    auto [world, ui] = GreysAfterAFrame();
    EXPECT_EQ(smoothing, EdgeSmoothing::Filter);
    EXPECT_GE(world, 8u);
    EXPECT_EQ(ui, 0u);
}

TEST_F(EdgeSmoothingTest, QualityLevelsTurnItOffAndOn) {
    struct Case {
        int level;
        int samples;
        EdgeSmoothing smoothing;
    } cases[] = {{0, 0, EdgeSmoothing::None},
                 {1, 2, EdgeSmoothing::Filter},
                 {2, 4, EdgeSmoothing::Filter}};
    for (const Case& c : cases) {
        QualitySettings::SetQualityLevel(c.level);
        EXPECT_EQ(QualitySettings::antiAliasing(), c.samples) << c.level;
        auto [world, ui] = GreysAfterAFrame();
        EXPECT_EQ(smoothing, c.smoothing) << c.level;
        EXPECT_EQ(world > 0, c.samples > 0) << c.level;
        EXPECT_EQ(ui, 0u);
    }
}

TEST_F(EdgeSmoothingTest, AChangeTakesEffectOnTheNextFrame) {
    QualitySettings::setAntiAliasing(0);
    Presentation::Options o;
    o.device.headless = true;
    o.device.width = 32;
    o.device.height = 32;
    Presentation p(o);
    Frames(1);
    EXPECT_EQ(p.device().edgeSmoothing(), EdgeSmoothing::None);
    QualitySettings::setAntiAliasing(2);
    Frames(1);
    EXPECT_EQ(p.device().edgeSmoothing(), EdgeSmoothing::Filter);
    EXPECT_EQ(p.device().antiAliasing(), 2);
}

}  // namespace
