// Sky gradient, parallax layers and generated silhouettes.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/graphics/parallax_layer.h"
#include "engine/graphics/silhouette.h"
#include "engine/graphics/sky_gradient.h"
#include "graphics_fixture.h"

namespace graphics_test {
namespace {

class BackgroundTest : public HeadlessTest {
  protected:
    ParallaxLayer* Layer(MeshPtr mesh, Vector3 at, float factor, Color c) {
        GameObject* g = GameObject::Create("Layer");
        g->transform()->setPosition(at);
        auto* layer = g->AddComponent<ParallaxLayer>();
        // Takes over the caller's reference to the mesh. The tile width is left at its default, so
        // a test that wants repetition has to set it.
        layer->mesh = std::move(mesh);
        layer->setParallaxFactor(factor);
        layer->color = c;
        return layer;
    }
    // The first column from the left on `row` showing colour `c`, or -1.
    int FirstColumn(int row, Color c) const {
        // Scans from the left, so for a shape whose left edge is in view the result is that edge's
        // column; -1 means the colour is not on the row at all.
        for (int x = 0; x < frameWidth; ++x)
            if (ColorNear(Pixel(x, row), c)) return x;
        return -1;
    }
};

TEST_F(BackgroundTest, SkyRunsFromTopToBottomColourUnderEverything) {
    Camera* c = MakeCamera();
    c->clearFlags = CameraClearFlags::Sky;
    GameObject* g = GameObject::Create("Sky");
    auto* sky = g->AddComponent<SkyGradient>();
    sky->topColor = Color(0.1f, 0.2f, 0.8f);
    sky->bottomColor = Color(0.9f, 0.9f, 0.6f);
    // The quad in the middle shows that the sky is drawn behind the scene, while column 3 lies far
    // enough out to see only sky.
    MeshObject(QuadMesh(1), {0, 0, 0}, Color::red());
    Frame();
    EXPECT_TRUE(ColorNear(Pixel(3, 0), sky->topColor, 4));
    EXPECT_TRUE(ColorNear(Pixel(3, kHeight - 1), sky->bottomColor, 4));
    // The middle row is half way through the gradient, so it must match the colour that ColorAt
    // gives for 0.5.
    EXPECT_TRUE(ColorNear(Pixel(3, kHeight / 2), sky->ColorAt(0.5f), 4));
    // Smooth: no step between rows larger than a couple of colour levels.
    for (int y = 1; y < kHeight; ++y)
        EXPECT_TRUE(ColorNear(Pixel(3, y), Pixel(3, y - 1), 3)) << y;
    EXPECT_TRUE(ColorNear(Centre(), Color::red()));

    c->clearFlags = CameraClearFlags::SolidColor;  // the sky is only for cameras that want it
    Frame();
    EXPECT_TRUE(ColorNear(Pixel(3, 0), kBackground));
    c->clearFlags = CameraClearFlags::Sky;
    g->SetActive(false);  // no sky in the scene: the background colour
    Frame();
    EXPECT_TRUE(ColorNear(Pixel(3, 0), kBackground));
}

TEST_F(BackgroundTest, HalfFactorLayerMovesHalfAsFarAsTheCamera) {
    Camera* c = MakeCamera({0, 0, -10});
    // A wall whose left edge sits at x = 0; the level's own marker edge at x = 0 too.
    auto wall = std::make_shared<Mesh>(Mesh::Quad({40, 4}, {0.0f, 0.5f}));
    // The layer sits above the centre and the level's marker below it, so one row through each
    // reads their edges without overlap.
    ParallaxLayer* layer = Layer(wall, {0, 2, 0}, 0.5f, Color::green());
    MeshObject(std::make_shared<Mesh>(Mesh::Quad({40, 4}, {0.0f, 0.5f})), {0, -2, 0}, Color::red());
    Frame();
    const int greenRow = kHeight / 2 - 15, redRow = kHeight / 2 + 15;
    int green0 = FirstColumn(greenRow, Color::green()), red0 = FirstColumn(redRow, Color::red());
    // Rules out both a missing wall (-1) and an edge cut off by the left border (0), either of
    // which would make the later differences meaningless.
    ASSERT_GT(green0, 0);
    EXPECT_NEAR(green0, red0, 1);

    c->transform()->setPosition({-4, 0, -10});  // camera moves left: the level slides right
    Frame();
    int green1 = FirstColumn(greenRow, Color::green()), red1 = FirstColumn(redRow, Color::red());
    EXPECT_GT(red1 - red0, 20);
    // The layer must slide half as many columns as the level; the tolerance allows for edges being
    // read in whole pixels.
    EXPECT_NEAR(green1 - green0, (red1 - red0) / 2.0, 1.5);
    // The layer follows the camera by its factor: -4 x 0.5 = -2 on x, while its own y and z stay.
    EXPECT_EQ(layer->PositionFor(*c), Vector3(-2, 2, 0));

    // Factor 1 stays put on screen; factor 0 moves with the level.
    layer->setParallaxFactor(1.0f);
    Frame();
    EXPECT_NEAR(FirstColumn(greenRow, Color::green()), green0, 1);
    layer->setParallaxFactor(0.0f);
    Frame();
    EXPECT_NEAR(FirstColumn(greenRow, Color::green()), red1, 1);
}

TEST_F(BackgroundTest, TiledLayerFillsTheViewWhereverTheCameraGoes) {
    Camera* c = MakeCamera({0, 0, -10});
    SilhouetteStyle style;
    style.width = 12.0f;
    style.height = 2.0f;
    style.baseY = -20.0f;
    style.color = Color::green();
    ParallaxLayer* layer =
        Layer(std::make_shared<Mesh>(Silhouettes::Hills(style)), {0, 0, 20}, 0.3f, Color::white());
    // The tile is as wide as the generated hills, so that neighbouring copies meet without a gap
    // or an overlap.
    layer->tileWidth = style.width;
    // Includes a negative position and ones many tiles of 12 units away, where a fixed number of
    // copies around the origin would run out.
    for (float x : {0.0f, 37.0f, -500.0f, 12345.0f}) {
        c->transform()->setPosition({x, 0, -10});
        Frame();
        // Checks the full width near the bottom edge, because a gap between two tiles might be
        // only one column wide.
        for (int col = 0; col < kWidth; ++col)
            ASSERT_TRUE(ColorNear(Pixel(col, kHeight - 3), Color::green()))
                << x << " column " << col;
        // Above the hills the sky shows through.
        EXPECT_TRUE(ColorNear(Pixel(kWidth / 2, 1), kBackground));
    }
}

TEST(SilhouetteTest, OutlinesTileSeamlesslyStayInRangeAndFollowTheSeed) {
    SilhouetteStyle style;
    style.width = 50.0f;
    style.height = 6.0f;
    // Both outline functions share a signature and must keep the same rules, so one loop covers
    // them.
    for (auto outline : {&Silhouettes::HillOutline, &Silhouettes::MountainOutline}) {
        std::vector<Vector2> a = outline(style);
        ASSERT_GE(a.size(), 9u);
        EXPECT_FLOAT_EQ(a.front().x, 0.0f);
        EXPECT_FLOAT_EQ(a.back().x, style.width);
        // Equal heights at both ends let a copy placed one width further on continue the line
        // without a step.
        EXPECT_FLOAT_EQ(a.front().y, a.back().y);
        float lo = 1e9f, hi = -1e9f;
        for (Vector2 p : a) {
            lo = std::min(lo, p.y);
            hi = std::max(hi, p.y);
        }
        // The outline has to use the full range: its lowest point touches 0 and its highest
        // reaches the style's height.
        EXPECT_NEAR(lo, 0.0f, 1e-4f);
        EXPECT_NEAR(hi, style.height, 1e-4f);
        // The same style has to give exactly the same points each time, while another seed has to
        // change them.
        EXPECT_EQ(outline(style), a);
        SilhouetteStyle other = style;
        other.seed = 2;
        EXPECT_NE(outline(other), a);
    }
}

TEST(SilhouetteTest, CloudsStayInsideTheirTileAndAboveTheirBase) {
    SilhouetteStyle style;
    style.width = 40.0f;
    style.height = 5.0f;
    style.clouds = 6;
    Mesh clouds = Silhouettes::Clouds(style);
    ASSERT_GT(clouds.triangleCount(), 0);
    // A cloud reaching over either side of the tile would cross into the neighbouring copy when
    // the layer repeats.
    EXPECT_GE(clouds.bounds().min().x, 0.0f);
    EXPECT_LE(clouds.bounds().max().x, style.width);
    EXPECT_GE(clouds.bounds().min().y, 0.0f);
    // A second call must give identical vertices, so the cloud placement may depend only on the
    // style.
    EXPECT_EQ(Silhouettes::Clouds(style).vertices(), clouds.vertices());
}

}  // namespace
}  // namespace graphics_test
