// What the graphics quality levels change in the picture: the world's resolution, the
// particles an effect emits and the background layers drawn.
#include <gtest/gtest.h>

#include "engine/graphics/graphics.h"
#include "engine/graphics/parallax_layer.h"
#include "engine/graphics/particle_system.h"
#include "graphics_fixture.h"

namespace graphics_test {
namespace {

class QualityLevelsTest : public HeadlessTest {
  protected:
    // Level `level`'s resolution, particles and background, without its edge smoothing (it has
    // tests of its own and would blur the edges measured here).
    static void AtLevel(int level) {
        QualitySettings::SetQualityLevel(level);
        QualitySettings::setAntiAliasing(0);
    }
    // How many pixels of `row` are neither of two colours: the width of the blend between them.
    int BlendedPixels(int row, Color a, Color b) const {
        int n = 0;
        for (int x = 0; x < frameWidth; ++x)
            if (!ColorNear(Pixel(x, row), a, 8) && !ColorNear(Pixel(x, row), b, 8)) ++n;
        return n;
    }
};

TEST_F(QualityLevelsTest, EachLevelSetsItsResolutionParticlesAndBackground) {
    struct Case {
        int level;
        float resolution;
        int samples;
        int burstOf100;
        bool thirdLayerDrawn;  // counted from the nearest
    } cases[] = {
        {0, 0.5f, 0, 25, false},
        {1, 0.75f, 2, 50, false},
        {2, 1.0f, 4, 100, true},
        {3, 1.0f, 8, 100, true},
    };
    for (const Case& c : cases) {
        QualitySettings::SetQualityLevel(c.level);
        EXPECT_FLOAT_EQ(QualitySettings::resolutionScalingFixedDPIFactor(), c.resolution)
            << c.level;
        EXPECT_EQ(QualitySettings::antiAliasing(), c.samples) << c.level;
        EXPECT_EQ(ParticleSystem::ScaledBurst(100), c.burstOf100) << c.level;
        EXPECT_EQ(QualitySettings::backgroundDetail() >= 2, c.thirdLayerDrawn) << c.level;
    }
    // A level past the last is the last.
    QualitySettings::SetQualityLevel(7);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    EXPECT_EQ(QualitySettings::antiAliasing(), 8);
}

TEST_F(QualityLevelsTest, LowEmitsAQuarterOfTheParticlesButNeverNoneOfABurst) {
    auto* ps = GameObject::Create("Effect")->AddComponent<ParticleSystem>();
    ps->settings.playOnAwake = false;
    ps->settings.looping = false;
    ps->settings.duration = 1.0f;
    ps->settings.startLifetime = 10.0f;
    ps->settings.maxParticles = 1000;
    ps->settings.bursts = {{0.0f, 40}, {0.5f, 2}};
    ps->settings.rateOverTime = 100.0f;
    AtLevel(0);
    ps->Play();
    ps->Simulate(0.99f);
    // 10 of the first burst, 1 of the second (half a particle rounds up to one), and a
    // quarter of the ~99 the rate gives.
    EXPECT_NEAR(ps->particleCount(), 10 + 1 + 25, 1);

    ps->Stop(true);
    AtLevel(2);
    ps->Play();
    ps->Simulate(0.99f);
    EXPECT_NEAR(ps->particleCount(), 40 + 2 + 99, 1);
}

TEST_F(QualityLevelsTest, LowerLevelsLeaveOutTheFarthestBackgroundLayersFirst) {
    MakeCamera();
    // Three strips one above the other, nearest at the bottom.
    const Color colours[] = {Color::red(), Color::green(), Color::blue()};
    const float heights[] = {-2.0f, 0.0f, 2.0f};
    for (int i = 0; i < 3; ++i) {
        GameObject* g = GameObject::Create("Layer");
        g->transform()->setPosition({0, heights[i], 5});
        auto* layer = g->AddComponent<ParallaxLayer>();
        layer->mesh = std::make_shared<Mesh>(Mesh::Quad({40, 1.5f}, {0.5f, 0.5f}, colours[i]));
        layer->setParallaxFactor(0.0f);
        layer->detail = i;
    }
    Camera* camera = Camera::main();
    auto shown = [this, &colours, camera](int i, float y) {
        return ColorNear(PixelAtWorld(*camera, {0, y, 5}), colours[i], 8);
    };
    struct Case {
        int level;
        bool drawn[3];
    } cases[] = {{0, {true, false, false}}, {1, {true, true, false}}, {2, {true, true, true}}};
    for (const Case& c : cases) {
        AtLevel(c.level);
        QualitySettings::setResolutionScalingFixedDPIFactor(1.0f);
        Frame();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(shown(i, heights[i]), c.drawn[i]) << c.level << " layer " << i;
    }
}

TEST_F(QualityLevelsTest, LowDrawsTheWorldAtHalfResolutionStretchedOverTheWholeScreen) {
    // A red quad over the left half of a blue view: a sharp edge near the middle of the
    // screen, off the pixel grid of a half-size picture.
    Camera* camera = MakeCamera();
    camera->backgroundColor = Color::blue();
    MeshObject(QuadMesh(40), {-20.05f, 0, 0}, Color::red());

    AtLevel(2);
    Frame();
    const int row = kHeight / 2;
    const int sharp = BlendedPixels(row, Color::red(), Color::blue());
    EXPECT_LE(sharp, 1);
    EXPECT_EQ(Graphics::lastFrameStats().worldWidth, kWidth);

    AtLevel(0);
    Frame();
    // Half as many pixels drawn, stretched back up with filtering: the edge blends across
    // more than one pixel, and the picture still reaches every corner of the screen.
    EXPECT_EQ(Graphics::lastFrameStats().worldWidth, kWidth / 2);
    EXPECT_EQ(Graphics::lastFrameStats().worldHeight, kHeight / 2);
    EXPECT_GT(BlendedPixels(row, Color::red(), Color::blue()), sharp);
    EXPECT_TRUE(ColorNear(Pixel(0, 0), Color::red(), 8));
    EXPECT_TRUE(ColorNear(Pixel(kWidth - 1, kHeight - 1), Color::blue(), 8));
    EXPECT_TRUE(ColorNear(Pixel(kWidth - 1, 0), Color::blue(), 8));

    // Back at full size the next frame.
    AtLevel(2);
    Frame();
    EXPECT_EQ(Graphics::lastFrameStats().worldWidth, kWidth);
}

}  // namespace
}  // namespace graphics_test
