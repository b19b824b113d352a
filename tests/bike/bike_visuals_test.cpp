#include <gtest/gtest.h>

#include <cstdlib>

#include "bike/bike_visuals.h"
#include "bike/rider_look.h"
#include "bike_fixture.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/render/presentation.h"
#include "terrain/terrain_generator.h"

using namespace bike_testing;
using namespace engine;
using bike::BikePhysics;

namespace {

class BikeVisualsTest : public BikeTest {};

std::vector<MeshRenderer*> RenderersUnder(Rigidbody2D* body) {
    return body->gameObject()->GetComponentsInChildren<MeshRenderer>();
}

// Chassis: frame and paint; each wheel: tyre and rim.
TEST_F(BikeVisualsTest, ChassisAndWheelsCarryMeshesThatFollowTheirBodies) {
    MakeFlatGround();
    BikePhysics* b = MakeBike();
    for (Rigidbody2D* rb : {b->mainBody(), b->rearWheel(), b->frontWheel()}) {
        auto renderers = RenderersUnder(rb);
        ASSERT_EQ(renderers.size(), 2u) << rb->gameObject()->name();
        for (MeshRenderer* r : renderers) {
            auto* filter = r->GetComponent<MeshFilter>();
            ASSERT_TRUE(filter && filter->sharedMesh());
            EXPECT_GT(filter->sharedMesh()->triangleCount(), 50) << r->gameObject()->name();
        }
    }
    touch.gas = true;
    Seconds(3.0f);
    for (Rigidbody2D* rb : {b->mainBody(), b->rearWheel(), b->frontWheel()}) {
        Vector3 at = rb->transform()->position();
        for (MeshRenderer* r : RenderersUnder(rb)) {
            Bounds box = r->bounds();
            EXPECT_TRUE(box.Contains({at.x, at.y, box.center.z})) << r->gameObject()->name();
        }
    }
    // The tyre and rim turn with the wheel.
    const bike::BikeModelParts& parts = b->visuals();
    EXPECT_EQ(parts.tyres[0]->transform()->rotation(), b->rearWheel()->transform()->rotation());
    EXPECT_EQ(parts.rimHolders[1]->rotation(), b->frontWheel()->transform()->rotation());
}

TEST_F(BikeVisualsTest, TheRearWheelThrowsDirtUnderGasAndItFreezesWhilePaused) {
    MakeFlatGround();
    BikePhysics* b = MakeBike();
    ParticleSystem* dust = b->dust();
    ASSERT_NE(dust, nullptr);
    Seconds(0.5f);
    EXPECT_EQ(dust->particleCount(), 0);
    touch.gas = true;
    Seconds(0.5f);
    EXPECT_GT(dust->particleCount(), 5);
    EXPECT_LT(std::fabs(dust->transform()->position().x - b->rearWheel()->position().x), 0.1f);
    b->SetPaused(true);
    EXPECT_TRUE(dust->isPaused());
    std::vector<Particle> frozen = dust->particles();
    Seconds(0.5f);
    ASSERT_EQ(dust->particles().size(), frozen.size());
    EXPECT_EQ(dust->particles().front().position, frozen.front().position);
    b->SetPaused(false);
    EXPECT_FALSE(dust->isPaused());
    touch.gas = false;
    Seconds(1.5f);
    EXPECT_EQ(dust->particleCount(), 0);  // no gas, no dirt
}

TEST_F(BikeVisualsTest, ADressedRiderHasAMeshOnEveryBoneInItsColours) {
    MakeFlatGround();
    BikePhysics* b = MakeBike();
    bike::RiderLook look;
    look.suit = Color::blue();
    GameObject* outfit = b->DressRider(bike::MakeRiderTemplate(look));
    auto* set = outfit->GetComponent<bike::RiderBoneSet>();
    for (int p = 0; p < bike::kRiderPartCount; ++p) {
        Transform* bone = set->bone(static_cast<bike::RiderPart>(p));
        auto* filter = bone->gameObject()->GetComponent<MeshFilter>();
        ASSERT_TRUE(filter && filter->sharedMesh() && filter->sharedMesh()->triangleCount() > 0);
        EXPECT_NE(bone->gameObject()->GetComponent<MeshRenderer>(), nullptr);
    }
    auto* torso = set->bone(bike::RiderPart::Torso)->gameObject()->GetComponent<MeshFilter>();
    EXPECT_EQ(torso->sharedMesh()->ColorAt(0), Color::blue());
}

// Draws a bike on generated ground with the headless renderer: the bike's colours show up
// where the bike is. FLIPLINE_BIKE_SHOT=path also saves the picture.
TEST_F(BikeVisualsTest, TheBikeAndRiderAreDrawnInTheWorldPass) {
    Presentation::Options o;
    o.device.headless = true;
    o.device.width = 320;
    o.device.height = 180;
    Presentation presentation(o);
    ASSERT_TRUE(presentation.ok());
    std::vector<uint8_t> pixels;
    presentation.AddPass(Presentation::kOverlay, [&](GraphicsDevice& d) {
        pixels = d.ReadPixels();
        if (const char* path = std::getenv("FLIPLINE_BIKE_SHOT")) d.SaveScreenshot(path);
    });

    auto* level = GameObject::Create("Level");
    auto* gen = level->AddComponent<terrain::TerrainGenerator>();
    gen->GenerateNow(terrain::TerrainSpline::Through({{-30, 0}, {0, 0}, {15, 1.0f}, {40, 0}}));
    BikePhysics* b = MakeBike();
    bike::BikeLook look;
    look.tank = Color::FromBytes(255, 0, 255);
    b->Setup(bike::BikeTuning::Trail(), look);
    b->DressRider(bike::MakeRiderTemplate(bike::RiderLook{}));
    auto* cam = GameObject::Create("Camera");
    cam->transform()->setPosition({0.0f, 1.0f, -3.5f});
    cam->AddComponent<Camera>();
    auto* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>();
    sun->transform()->setRotation(Quaternion::Euler(40.0f, -30.0f, 0.0f));
    Frames(30);
    ASSERT_EQ(pixels.size(), size_t(320 * 180 * 4));
    // Somewhere in the middle of the picture the tank's colour (lit, so only roughly) shows.
    int tankish = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        if (pixels[i] > 120 && pixels[i + 2] > 120 && pixels[i + 1] < 60) ++tankish;
    EXPECT_GT(tankish, 20);
}

}  // namespace
