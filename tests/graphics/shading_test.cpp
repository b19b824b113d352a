// Lighting, materials and colours changed while the game runs.
#include <gtest/gtest.h>

#include "engine/graphics/light.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/render/sprite.h"
#include "graphics_fixture.h"

namespace graphics_test {
namespace {

// Renders small scenes and compares pixels with colours worked out by hand from the light, the
// material and the vertex colours. The helpers place a sun and lit quads. Tests then change a
// light, material, mesh or sprite in place and run another frame to see the change arrive. Two
// tests cover copy on demand: asking a component for its own material or mesh makes a private
// copy, which must leave the shared one untouched.
class ShadingTest : public HeadlessTest {
  protected:
    // A sun shining straight along +z: onto faces turned towards the camera.
    Light* Sun(float intensity = 1.0f) {
        GameObject* g = GameObject::Create("Sun");
        auto* l = g->AddComponent<Light>();
        l->intensity = intensity;
        return l;
    }
    // Asking for material() gives this quad a copy of its own, so turning lighting on here does
    // not reach other renderers. The angles are in degrees.
    MeshRenderer* LitQuad(Vector3 at, Color c, Vector3 euler = {}) {
        MeshRenderer* r = MeshObject(QuadMesh(2), at, c);
        r->material()->lit = true;
        r->transform()->setEulerAngles(euler);
        return r;
    }
};

TEST_F(ShadingTest, FaceColourIsMaterialTimesVertexTimesAmbientPlusDiffusePlusEmission) {
    Camera* c = MakeCamera();
    RenderSettings::setAmbientLight(Color(0.2f, 0.2f, 0.2f));
    Light* sun = Sun(0.5f);
    sun->transform()->setEulerAngles({60, 0, 0});  // Dot(normal, towards light) = cos 60 = 0.5
    // The vertex colour halves green alone, which lets the green channel show that vertex and
    // material colours are multiplied.
    auto mesh = std::make_shared<Mesh>(Mesh::Quad({2, 2}, {0.5f, 0.5f}, Color(1.0f, 0.5f, 1.0f)));
    MeshRenderer* r = MeshObject(mesh, {0, 0, 0}, Color::white());
    Material* m = r->material();
    m->lit = true;
    m->color = Color(0.8f, 0.6f, 0.4f);
    Frame();
    // Ambient 0.2 plus intensity 0.5 times the cosine 0.5 gives 0.45, so the red channel comes out
    // as 0.8 * 0.45 = 0.36.
    const float light = 0.2f + 0.5f * 0.5f;
    EXPECT_TRUE(ColorNear(Centre(), Color(0.8f * light, 0.6f * 0.5f * light, 0.4f * light)));

    // Emission is added after the lighting and is not scaled by it: red becomes 0.36 + 0.1 = 0.46.
    m->emission = Color(0.1f, 0.2f, 0.0f, 0.0f);
    Frame();
    EXPECT_TRUE(ColorNear(Centre(), Color(0.8f * light + 0.1f, 0.3f * light + 0.2f, 0.4f * light)));

    m->lit = false;  // flat colour: the light does not matter
    m->emission = Color::clear();
    Frame();
    // Unlit drops the ambient part too, leaving material times vertex colour: green is 0.6 * 0.5 =
    // 0.3.
    EXPECT_TRUE(ColorNear(Centre(), Color(0.8f, 0.3f, 0.4f)));
    (void)c;
}

TEST_F(ShadingTest, FaceTowardsTheLightIsBrighterThanOneTurnedAway) {
    Camera* c = MakeCamera();
    RenderSettings::setAmbientLight(Color(0.25f, 0.25f, 0.25f));
    Sun();
    // Both quads face the camera; one is tilted away from the sun.
    LitQuad({-2, 0, 0}, Color::white());
    // Turned by 60 degrees, this quad gets 0.25 + 0.5 = 0.75 of the light. The one facing the sun
    // would get 1.25, which is cut off at full white.
    LitQuad({2, 0, 0}, Color::white(), {0, 60, 0});
    Frame();
    Color towards = PixelAtWorld(*c, {-2, 0, 0});
    Color away = PixelAtWorld(*c, {2, 0, 0});
    EXPECT_GT(Brightness(towards), Brightness(away) + 0.5f);
    EXPECT_TRUE(ColorNear(towards, Color::white()));

    // Seen from behind, a face points away from the sun: only the ambient light reaches it.
    LitQuad({0, 2, 0}, Color::white(), {0, 180, 0});
    Frame();
    // The dot product is negative here and counts as zero instead of darkening the ambient light.
    // The quad is still drawn although its back is towards the camera.
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {0, 2, 0}), Color(0.25f, 0.25f, 0.25f)));
}

TEST_F(ShadingTest, SwitchingTheLightOffLeavesTheAmbient) {
    MakeCamera();
    RenderSettings::setAmbientLight(Color(0.3f, 0.2f, 0.1f));
    Light* sun = Sun();
    sun->color = Color(0.5f, 0.5f, 0.5f);
    LitQuad({0, 0, 0}, Color::white());
    Frame();
    // The sun meets the quad head on, so its 0.5 is added in full to each ambient channel: 0.3 +
    // 0.5 = 0.8 for red.
    EXPECT_TRUE(ColorNear(Centre(), Color(0.8f, 0.7f, 0.6f)));
    sun->setEnabled(false);
    Frame();
    EXPECT_TRUE(ColorNear(Centre(), Color(0.3f, 0.2f, 0.1f)));
}

TEST_F(ShadingTest, OwnMaterialCopiesLeaveTheSharedOneAlone) {
    Camera* c = MakeCamera();
    auto shared = std::make_shared<Material>(Color::red());
    // Without lighting, the pixels show the material colour itself.
    shared->lit = false;
    auto make = [&](float x) {
        MeshRenderer* r = MeshObject(QuadMesh(2), {x, 0, 0}, Color::white());
        r->setSharedMaterial(shared);
        return r;
    };
    MeshRenderer* a = make(-2);
    MeshRenderer* b = make(2);
    EXPECT_FALSE(a->hasOwnMaterial());

    // The first call to material() makes the copy and puts it in place of the shared one, so
    // sharedMaterial() returns the copy from then on.
    Material* own = a->material();
    EXPECT_TRUE(a->hasOwnMaterial());
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(a->material(), own) << "the copy is made once and kept";
    EXPECT_EQ(a->sharedMaterial().get(), own);
    own->color = Color::green();
    EXPECT_EQ(shared->color, Color::red());
    EXPECT_EQ(b->sharedMaterial(), shared);
    Frame();
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {-2, 0, 0}), Color::green()));
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {2, 0, 0}), Color::red()));

    // Changing the shared material reaches every renderer still sharing it.
    shared->color = Color::blue();
    Frame();
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {-2, 0, 0}), Color::green()));
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {2, 0, 0}), Color::blue()));

    // Going back to a shared material drops the copy.
    a->setSharedMaterial(shared);
    // The renderer follows the shared material again, so the green of the dropped copy must not
    // come back.
    EXPECT_FALSE(a->hasOwnMaterial());
    Frame();
    EXPECT_TRUE(ColorNear(PixelAtWorld(*c, {-2, 0, 0}), Color::blue()));
}

TEST_F(ShadingTest, OwnMeshCopiesLeaveTheSharedOneAlone) {
    auto shared = QuadMesh(2, Color::red());
    GameObject* g = GameObject::Create("Mesh");
    auto* filter = g->AddComponent<MeshFilter>();
    filter->setSharedMesh(shared);
    // Meshes work the same way: the first mesh() call copies, later calls return that copy, and
    // setting a shared mesh drops it.
    Mesh* own = filter->mesh();
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(filter->mesh(), own);
    own->SetColor(Color::green());
    EXPECT_EQ(shared->ColorAt(0), Color::red());
    filter->setSharedMesh(shared);
    EXPECT_FALSE(filter->hasOwnMesh());
}

TEST_F(ShadingTest, SpriteColourAndAlphaChangeWhatIsDrawn) {
    Camera* c = MakeCamera();
    auto texture = Texture::Create(4, 4);
    texture->Fill(Color::white());
    GameObject* g = GameObject::Create("Sprite");
    auto* sprite = g->AddComponent<SpriteRenderer>();
    // Four pixels at 2 pixels per unit make 2 units a side.
    sprite->sprite = Sprite::FromTexture(texture, "white", 2.0f);  // 2 x 2 units
    sprite->color = Color(1.0f, 0.5f, 0.0f);
    Frame();
    EXPECT_TRUE(ColorNear(Centre(), Color(1.0f, 0.5f, 0.0f)));
    sprite->color = Color(0.0f, 0.0f, 1.0f, 0.5f);
    Frame();
    // With a white texture, half alpha gives an even mix of the sprite colour and the background.
    EXPECT_TRUE(ColorNear(Centre(), Color::Lerp(kBackground, Color::blue(), 0.5f), 4));
    sprite->color = sprite->color.WithAlpha(0.0f);
    Frame();
    EXPECT_TRUE(ColorNear(Centre(), kBackground));
    (void)c;
}

}  // namespace
}  // namespace graphics_test
