/*
 * Checks that the colour helpers write to sprites, materials and mesh renderers and return the
 * colour they wrote. For meshes the ownership of the material matters: SetColor edits the material
 * shared with other renderers, while SetAlpha leaves the renderer with its own. The gradient test
 * advances frames to watch a tween drive the material.
 */
#include "game/core/color_extend_renderers.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/sprite_renderer.h"
#include "support/runtime_fixture.h"

using namespace flipline;
using engine::Color;

namespace {

using ColorExtendRenderersTest = testing_support::RuntimeTest;

TEST_F(ColorExtendRenderersTest, SpriteAndMaterialColoursAndAlpha) {
    auto* sprite = engine::GameObject::Create("s")->AddComponent<engine::SpriteRenderer>();
    EXPECT_EQ(ColorExtend::SetColor(sprite, Color(1, 0, 0, 1)), Color(1, 0, 0, 1));
    EXPECT_EQ(ColorExtend::SetAlpha(sprite, 0.25f), Color(1, 0, 0, 0.25f));
    EXPECT_EQ(ColorExtend::GetColor(sprite), Color(1, 0, 0, 0.25f));
    engine::Material m;
    ColorExtend::SetColor(&m, Color(0, 1, 0, 1));
    EXPECT_EQ(ColorExtend::SetAlpha(&m, 0.5f), Color(0, 1, 0, 0.5f));
}

TEST_F(ColorExtendRenderersTest, MeshAlphaMakesTheRendererItsOwnMaterial) {
    auto shared = std::make_shared<engine::Material>(Color(0.2f, 0.4f, 0.6f, 1));
    auto* a = engine::GameObject::Create("a")->AddComponent<engine::MeshRenderer>();
    auto* b = engine::GameObject::Create("b")->AddComponent<engine::MeshRenderer>();
    a->setSharedMaterial(shared);
    b->setSharedMaterial(shared);
    // This has to come before SetAlpha: once the first renderer has its own material, its writes
    // no longer reach the second one.
    ColorExtend::SetColor(a, Color(1, 1, 1, 1));
    EXPECT_EQ(b->sharedMaterial()->color, Color(1, 1, 1, 1)) << "SetColor writes the shared one";
    ColorExtend::SetAlpha(a, 0.5f);
    EXPECT_TRUE(a->hasOwnMaterial());
    EXPECT_FLOAT_EQ(a->sharedMaterial()->color.a, 0.5f);
    EXPECT_FLOAT_EQ(b->sharedMaterial()->color.a, 1.0f) << "the other renderer is untouched";
}

TEST_F(ColorExtendRenderersTest, GradientRunsOverTime) {
    auto* r = engine::GameObject::Create("r")->AddComponent<engine::MeshRenderer>();
    r->setSharedMaterial(std::make_shared<engine::Material>());
    engine::Gradient g = engine::Gradient::TwoColors(Color(0, 0, 0, 1), Color(1, 1, 1, 1));
    engine::TweenRef t;
    // The start colour is written and returned before any frame runs, and the running tween is
    // handed out through the last argument.
    Color first = ColorExtend::DOColor(r, g, 1.0f, 0.0f, 1.0f, &t);
    EXPECT_EQ(first, Color(0, 0, 0, 1));
    EXPECT_EQ(r->sharedMaterial()->color, Color(0, 0, 0, 1)) << "set at once";
    // Linear easing makes the halfway value predictable: 30 frames are half of the one-second run,
    // so red is near 0.5. After 70 frames the run is over and red is exactly 1.
    t.SetEase(engine::Ease::Linear);
    Frames(30);
    EXPECT_NEAR(r->sharedMaterial()->color.r, 0.5f, 0.02f);
    Frames(40);
    EXPECT_FLOAT_EQ(r->sharedMaterial()->color.r, 1.0f);
}

}  // namespace
