// Sprites, textured quads and lines in the world, sorted with the meshes.
#include <gtest/gtest.h>

#include "engine/graphics/line_renderer.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/render/sprite.h"
#include "graphics_fixture.h"

namespace graphics_test {
namespace {

// Places sprites, textured quads and lines in front of a camera and samples pixels at chosen world
// points. Most points lie just inside or just outside an edge, so a wrong size, pivot, flip or
// width changes the colour found there. The scene is altered between frames, and each new frame
// has to show the new state.
class SpriteLineTest : public HeadlessTest {
  protected:
    // Left half red, right half blue, 100 pixels per unit: a 2 x 1 unit sprite.
    SpriteRenderer* TwoColourSprite(Vector3 at) {
        auto t = Texture::Create(200, 100);
        // Point filtering keeps the border between the halves sharp, with no blended colours near
        // it.
        t->setFilterMode(FilterMode::Point);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                t->SetPixel(x, y, x < 100 ? Color::red() : Color::blue());
        GameObject* g = GameObject::Create("Sprite");
        g->transform()->setPosition(at);
        auto* r = g->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::FromTexture(t, "halves", 100.0f);
        return r;
    }
};

TEST_F(SpriteLineTest, SpriteCoversItsWorldSizeAndFlips) {
    Camera* c = MakeCamera();
    // Centred on x = 1, the sprite covers x from 0 to 2 and y from -0.5 to 0.5, so 2.4 and 0.8
    // fall outside.
    SpriteRenderer* s = TwoColourSprite({1, 0, 0});
    EXPECT_EQ(s->size(), Vector2(2, 1));
    Frame();
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {0.5f, 0, 0}), Color::red()));
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {1.5f, 0, 0}), Color::blue()));
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {2.4f, 0, 0}), kBackground));
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {1.0f, 0.8f, 0}), kBackground));
    // Flipping swaps the halves but leaves the covered area where it was.
    s->flipX = true;
    Frame();
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {0.5f, 0, 0}), Color::blue()));
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {1.5f, 0, 0}), Color::red()));
    // The Transform's scale and pivot place it.
    s->flipX = false;
    // A pivot of (0, 0) puts the bottom-left corner at the object. Scaled to 1 x 2 units, the
    // sprite then covers x from 1 to 2 and y from 0 to 2, with the colours meeting at x = 1.5.
    s->sprite->pivot = {0, 0};
    s->transform()->setLocalScale({0.5f, 2, 1});
    Frame();
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {1.25f, 1.8f, 0}), Color::red()));
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {1.75f, 1.8f, 0}), Color::blue()));
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {1.0f, -0.2f, 0}), kBackground));
}

TEST_F(SpriteLineTest, SpritesSortWithMeshesByDepth) {
    Camera* c = MakeCamera();
    SpriteRenderer* s = TwoColourSprite({0, 0, 2});
    // The quad covers x from -1 to 0, in front of the red half of the sprite, so the colour tells
    // which of the two is nearer.
    MeshObject(QuadMesh(1), {-0.5f, 0, 0}, Color::green());
    Frame();
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {-0.5f, 0, 0}), Color::green()));
    s->transform()->setPosition({0, 0, -2});
    Frame();
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {-0.5f, 0, -2}), Color::red()));
}

TEST_F(SpriteLineTest, TexturedQuadShowsItsTextureTheRightWayUp) {
    Camera* c = MakeCamera();
    // Quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
    auto t = Texture::Create(8, 8);
    t->setFilterMode(FilterMode::Point);
    // Row 0 of the texture is its top row, so rows below 4 must appear in the upper half of the
    // quad.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            t->SetPixel(x, y,
                        y < 4 ? (x < 4 ? Color::red() : Color::green())
                              : (x < 4 ? Color::blue() : Color::white()));
    MeshRenderer* r = MeshObject(QuadMesh(4), {}, Color::white());
    r->material()->mainTexture = t;
    Frame();
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {-1, 1, 0}), Color::red()));
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {1, 1, 0}), Color::green()));
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {-1, -1, 0}), Color::blue()));
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {1, -1, 0}), Color::white()));
    // The material colour tints it.
    r->material()->color = Color(0.5f, 0.5f, 0.5f);
    Frame();
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {1, -1, 0}), Color(0.5f, 0.5f, 0.5f)));
}

TEST_F(SpriteLineTest, LineIsARibbonOfItsWidthWithAColourGradient) {
    Camera* c = MakeCamera();
    GameObject* g = GameObject::Create("Rope");
    auto* line = g->AddComponent<LineRenderer>();
    line->positions = {{-5, 0, 0}, {0, 0, 0}, {0, 3, 0}};
    line->setWidth(0.6f);
    line->startColor = Color::red();
    line->endColor = Color::green();
    Frame();
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {-4.9f, 0.1f, 0}), Color::red(), 25));
    // The line is 5 + 3 = 8 units long and x = -3 lies 2 units along it, hence a quarter of the
    // way from red to green.
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {-3, 0.2f, 0}),
                          Color::Lerp(Color::red(), Color::green(), 0.25f), 25));
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {0.1f, 2.9f, 0}), Color::green(), 25));
    // Half the width is 0.3, so 0.2 from the middle is inside the ribbon and 0.5 is outside, on
    // both segments.
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {-3, 0.5f, 0}), kBackground));
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {0.5f, 1.5f, 0}), kBackground));
    // Local positions follow the object.
    line->useWorldSpace = false;
    // The first segment now runs along y = -2, and the place where it was drawn before must be
    // empty.
    g->transform()->setPosition({0, -2, 0});
    Frame();
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {-3, 0.0f, 0}), kBackground));
    EXPECT_FALSE(ColorNear(PixelAtWorld(*c, {-3, -2.0f, 0}), kBackground));
}

}  // namespace
}  // namespace graphics_test
