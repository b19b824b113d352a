/*
 * Checks how a bike and its rider look by reading scene objects back: mesh renderers under each
 * body, dust particles, board triangles, outline materials and rider bones. Tests that need a
 * physical bike lay ground first, then make the bike, and some ride it by setting the fixture's
 * touch input and stepping time with Seconds. The number board test skips physics and builds the
 * bare model. The last test works from the far end instead, counting coloured pixels in a frame
 * drawn by a headless Presentation.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bike/bike_visuals.h"
#include "bike/outline.h"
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

// Callers compare the names found here as an ordered list, so the order in which the meshes hang
// under a body counts as well as which ones exist.
std::vector<MeshRenderer*> RenderersUnder(Rigidbody2D* body) {
    return body->gameObject()->GetComponentsInChildren<MeshRenderer>();
}

// Chassis: hardware, paint, number boards and its outline; each wheel: tyre, rim and outline.
TEST_F(BikeVisualsTest, ChassisAndWheelsCarryMeshesThatFollowTheirBodies) {
    MakeFlatGround();
    BikePhysics* b = MakeBike();
    // Vector equality checks order and length, so an extra mesh, a missing one or a reordered
    // child fails the test.
    const std::vector<std::string> chassis{"ChassisMesh", "PaintMesh", "PlateMesh", "Outline"};
    const std::vector<std::string> wheel{"TyreMesh", "Outline", "Rim"};
    std::map<MeshRenderer*, float> reach;  // how far each mesh's middle is from its body
    for (Rigidbody2D* rb : {b->mainBody(), b->rearWheel(), b->frontWheel()}) {
        std::vector<std::string> names;
        for (MeshRenderer* r : RenderersUnder(rb)) {
            names.push_back(r->gameObject()->name());
            auto* filter = r->GetComponent<MeshFilter>();
            // Stops the test here if a mesh is missing, since the lines below dereference it.
            ASSERT_TRUE(filter && filter->sharedMesh());
            EXPECT_GT(filter->sharedMesh()->triangleCount(), 10) << r->gameObject()->name();
            // A distance rather than an offset, because it stays the same when the body pitches or
            // a wheel spins.
            reach[r] = (r->bounds().center.xy() - rb->position()).magnitude();
        }
        EXPECT_EQ(names, rb == b->mainBody() ? chassis : wheel);
    }
    Vector2 start = b->mainBody()->position();
    touch.gas = true;
    Seconds(3.0f);
    // Without real travel the comparison below would pass even for meshes that stay behind, as
    // nothing would have moved.
    ASSERT_GT(b->mainBody()->position().x - start.x, 3.0f);
    for (Rigidbody2D* rb : {b->mainBody(), b->rearWheel(), b->frontWheel()})
        for (MeshRenderer* r : RenderersUnder(rb)) {
            float now = (r->bounds().center.xy() - rb->position()).magnitude();
            // Bounds of a turned mesh are a turned box's: its middle stays, its size may not.
            EXPECT_NEAR(now, reach[r], 0.02f) << r->gameObject()->name();
        }
    // The tyre and rim turn with the wheel.
    const bike::BikeModelParts& parts = b->visuals();
    // Index 0 is the rear wheel and index 1 the front one, in the tyre list and the rim holder
    // list alike.
    EXPECT_EQ(parts.tyres[0]->transform()->rotation(), b->rearWheel()->transform()->rotation());
    EXPECT_EQ(parts.rimHolders[1]->rotation(), b->frontWheel()->transform()->rotation());
}

TEST_F(BikeVisualsTest, TheRearWheelThrowsDirtUnderGasAndItFreezesWhilePaused) {
    MakeFlatGround();
    BikePhysics* b = MakeBike();
    ParticleSystem* dust = b->dust();
    ASSERT_NE(dust, nullptr);
    Seconds(0.5f);
    // Half a second of standing without gas must emit nothing, so the particles counted later come
    // from the throttle.
    EXPECT_EQ(dust->particleCount(), 0);
    touch.gas = true;
    Seconds(0.5f);
    EXPECT_GT(dust->particleCount(), 5);
    EXPECT_LT(std::fabs(dust->transform()->position().x - b->rearWheel()->position().x), 0.1f);
    b->SetPaused(true);
    EXPECT_TRUE(dust->isPaused());
    // A copy, so the particles as they were at the moment of pausing survive the half second that
    // follows.
    std::vector<Particle> frozen = dust->particles();
    Seconds(0.5f);
    // Gas is still held during the pause, so an equal count shows that emission has stopped too,
    // not just movement.
    ASSERT_EQ(dust->particles().size(), frozen.size());
    EXPECT_EQ(dust->particles().front().position, frozen.front().position);
    b->SetPaused(false);
    EXPECT_FALSE(dust->isPaused());
    touch.gas = false;
    // Long enough for the dirt already in the air to die out once nothing new is thrown.
    Seconds(1.5f);
    EXPECT_EQ(dust->particleCount(), 0);  // no gas, no dirt
}

// The number on the side board is drawn in seven-segment bars: more lit bars, more triangles.
TEST_F(BikeVisualsTest, TheSideBoardCarriesTheRacingNumber) {
    // Gives the triangle count of the plate mesh for one number, or -1 when the model has no such
    // mesh, which the first assertion then catches. The search starts at the new root, so models
    // left from earlier calls are not found.
    auto plates = [](int number) {
        bike::BikeLook look;
        look.number = number;
        auto* root = GameObject::Create("Show");
        bike::BuildBikeModel(*root, bike::BikeTuning::Trail(), look);
        Transform* t = root->transform()->Find("Chassis/PlateMesh");
        return t ? t->GetComponent<MeshFilter>()->sharedMesh()->triangleCount() : -1;
    };
    int none = plates(0), one = plates(1), eight = plates(8), eightyEight = plates(88);
    ASSERT_GT(none, 0) << "the front plate is there without a number";
    EXPECT_GT(one, none) << "a board and two bars";
    EXPECT_GT(eight, one) << "seven bars against two";
    // An 8 lights seven bars and a 1 lights two, so the difference is five bars' worth of
    // triangles. If a bar took 12 triangles, the difference would be 60. A remainder would mean
    // that bars differ in size or that something else changed with the digit.
    int bar = (eight - one) / 5;
    ASSERT_EQ((eight - one) % 5, 0);
    // Solves one = none + board + 2 * bar for the board, which lets the two-digit counts below be
    // predicted exactly.
    int board = one - none - 2 * bar;
    EXPECT_GT(board, 0);
    EXPECT_EQ(eightyEight, none + board + 14 * bar) << "two digits on one board";
    // A 9 lights six bars, so 99 needs 12. Dropping the leading digit of 188 would show 88 and
    // need 14, so this tells capping from cutting.
    EXPECT_EQ(plates(188), none + board + 12 * bar) << "at most two digits: 99";
}

// Every piece of bike and rider has an outline behind it, in one colour picked for the sky.
TEST_F(BikeVisualsTest, OutlinesStandOutFromTheSkyAndOnlyTheyChangeColour) {
    // `pale` says whether the outline, not the sky, must come out lighter than middle grey.
    struct Case {
        const char* sky;
        Color top;
        bool pale;
    };
    for (const Case& c : {Case{"day", Color::FromHex(0x3E87DBu), false},
                          Case{"sunset", Color::FromHex(0xF0915Au), false},
                          Case{"night", Color::FromHex(0x0E1530u), true},
                          Case{"smoke", Color::FromHex(0x2A0E12u), true}}) {
        Color o = bike::OutlineFor(c.top);
        // The usual luma weights, which add up to 1, so 0.5 is the midpoint. By the same sum over
        // its hex bytes the day sky is about 0.48 and still needs a dark outline, so choosing by
        // sky luma with a cut at 0.5 would fail that case.
        float light = 0.299f * o.r + 0.587f * o.g + 0.114f * o.b;
        EXPECT_EQ(light > 0.5f, c.pale) << c.sky;
    }
    MakeFlatGround();
    BikePhysics* b = MakeBike();
    // Dressing comes before colouring so that the rider's outlines are in the hierarchy when the
    // colour is applied.
    b->DressRider(bike::MakeRiderTemplate(bike::RiderLook{}));
    bike::SetOutlineColor(*b->gameObject(), Color::FromHex(0x00FF00u));
    int outlines = 0;
    for (MeshRenderer* r : b->gameObject()->GetComponentsInChildren<MeshRenderer>()) {
        bool outline = r->gameObject()->name() == "Outline";
        outlines += outline;
        // Checked both ways: an outline must be green and anything else must not. A paint mesh
        // sharing an outline's material would turn green with it and fail here.
        EXPECT_EQ(r->sharedMaterial()->color == Color::FromHex(0x00FF00u), outline)
            << r->transform()->parent()->gameObject()->name() << "/" << r->gameObject()->name();
        if (outline) {
            EXPECT_FALSE(r->sharedMaterial()->lit) << "a flat line, not a shaded one";
        }
    }
    EXPECT_EQ(outlines, 3 + bike::kRiderPartCount) << "chassis, two wheels, every bone";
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
    // The suit colour is read from the mesh's own colour data, not from a material, so the look
    // has to be baked in when the template is made.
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
    // Runs during each frame and overwrites the last capture, so after Frames(30) `pixels` holds
    // the final picture.
    presentation.AddPass(Presentation::kOverlay, [&](GraphicsDevice& d) {
        pixels = d.ReadPixels();
        if (const char* path = std::getenv("FLIPLINE_BIKE_SHOT")) d.SaveScreenshot(path);
    });

    auto* level = GameObject::Create("Level");
    auto* gen = level->AddComponent<terrain::TerrainGenerator>();
    gen->GenerateNow(terrain::TerrainSpline::Through({{-30, 0}, {0, 0}, {15, 1.0f}, {40, 0}}));
    BikePhysics* b = MakeBike();
    bike::BikeLook look;
    // Magenta is strong in red and blue with no green, which makes the tank easy to tell from its
    // surroundings in the pixel count.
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
    // Four bytes per pixel, 230400 in all. An empty buffer would mean the overlay pass never ran.
    ASSERT_EQ(pixels.size(), size_t(320 * 180 * 4));
    // Somewhere in the middle of the picture the tank's colour (lit, so only roughly) shows.
    int tankish = 0;
    // Shading darkens the magenta, so red and blue need just pass 120 of 255 while green stays
    // under 60.
    for (size_t i = 0; i < pixels.size(); i += 4)
        if (pixels[i] > 120 && pixels[i + 2] > 120 && pixels[i + 1] < 60) ++tankish;
    EXPECT_GT(tankish, 20);
}

}  // namespace
