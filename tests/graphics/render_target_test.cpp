// Cameras drawing into textures, drawing on demand, and joining the Presentation.
#include <gtest/gtest.h>

#include "engine/graphics/graphics.h"
#include "engine/log.h"
#include "engine/render/texture.h"
#include "graphics_fixture.h"

namespace graphics_test {
namespace {

using RenderTargetTest = HeadlessTest;

// Checks where a camera's picture ends up: in its target texture, on the screen, or nowhere when
// the target cannot be drawn to. Pictures in a texture are fetched with ReadBack before GetPixel
// looks at them, while the screen is judged by the pixels kept from the last frame. Drawing is
// started either by a whole frame or by calling Render on one camera.
TEST_F(RenderTargetTest, CameraWithATargetDrawsIntoItNotOnTheScreen) {
    Camera* screen = MakeCamera({0, 0, -10});
    // The two cameras use separate layers, 0 and 2, so the quad on layer 2 can show up only in the
    // texture.
    screen->cullingMask = 1u << 0;
    Camera* offscreen = MakeCamera({100, 0, -10});
    offscreen->backgroundColor = Color::white();
    offscreen->cullingMask = 1u << 2;
    auto target = Texture::CreateRenderTarget(64, 32);
    offscreen->targetTexture = target;
    MeshRenderer* seen = MeshObject(QuadMesh(3), {100, 0, 0}, Color::green());
    seen->gameObject()->setLayer(2);
    Frame();
    EXPECT_TRUE(ColorNear(Centre(), kBackground)) << "the screen shows only the screen camera";
    ASSERT_TRUE(presentation->device().ReadBack(target.get()));
    EXPECT_TRUE(ColorNear(target->GetPixel(32, 16), Color::green()));
    EXPECT_TRUE(ColorNear(target->GetPixel(1, 1), Color::white()));
    // The target's own shape sets the aspect: the quad stays square in it.
    EXPECT_FLOAT_EQ(offscreen->aspect(), 2.0f);
    EXPECT_EQ(Graphics::lastFrameStats().cameras, 2);
}

TEST_F(RenderTargetTest, RenderDrawsOnDemandIntoTheTarget) {
    Camera* c = MakeCamera();
    c->setEnabled(false);  // only drawn when asked
    c->targetTexture = Texture::CreateRenderTarget(32, 32);
    MeshObject(QuadMesh(20), {0, 0, 0}, Color::red());
    ASSERT_TRUE(c->Render());
    ASSERT_TRUE(presentation->device().ReadBack(c->targetTexture.get()));
    EXPECT_TRUE(ColorNear(c->targetTexture->GetPixel(16, 16), Color::red()));
    // One quad is two triangles, and no frame was run, so the figures come from Render itself.
    EXPECT_EQ(Graphics::lastFrameStats().trianglesDrawn, 2);
}

TEST_F(RenderTargetTest, PlainTextureIsRefusedAsATarget) {
    Camera* c = MakeCamera();
    c->targetTexture = Texture::Create(16, 16);
    MeshObject(QuadMesh(20), {0, 0, 0}, Color::red());
    EXPECT_FALSE(c->Render());
    Frame();
    // The refused camera is left out of the frame as well, and does not fall back to the screen.
    EXPECT_EQ(Graphics::lastFrameStats().cameras, 0);
    EXPECT_TRUE(ColorNear(Centre(), Color::black())) << "the presentation's own clear colour";
}

TEST_F(RenderTargetTest, WorldPassJoinsAPresentationMadeAfterTheCamera) {
    presentation.reset();
    // The camera is made while no Presentation exists, so its world pass has to be joined to the
    // new one later.
    Camera* c = MakeCamera();
    MeshObject(QuadMesh(20), {0, 0, 0}, Color::red());
    runtime->RunFrame();  // nothing to draw on yet
    Presentation::Options o;
    o.device.headless = true;
    o.device.width = 32;
    o.device.height = 32;
    presentation = std::make_unique<Presentation>(o);
    // The replacement needs its own pass to copy each finished frame into the fields that the
    // pixel checks read.
    presentation->AddPass(Presentation::kOverlay, [this](GraphicsDevice& d) {
        pixels = d.ReadPixels(&frameWidth, &frameHeight);
    });
    Frame();
    EXPECT_TRUE(ColorNear(Centre(), Color::red()));
    EXPECT_TRUE(c->Render());
}

}  // namespace
}  // namespace graphics_test
