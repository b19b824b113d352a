/*
 * Checks the rider as a ragdoll joined to the bike and as an outfit that follows it. The ragdoll
 * has to rest quietly in its pose, and a whole ride over hills has to repeat exactly when the
 * inputs are the same. Outfits are made from templates and hung under the bike's anchor, where
 * each bone of their bone set is moved along with the body of the same part. Rides are compared
 * through the raw bits of the final poses, each made in a fresh runtime.
 */
#include <gtest/gtest.h>

#include "bike/rider_look.h"
#include "bike_fixture.h"
#include "engine/physics/edge_collider2d.h"
#include "terrain/terrain_generator.h"

using namespace bike_testing;
using namespace engine;
using bike::BikePhysics;
using bike::BikeTuning;
using bike::RiderPart;

namespace {

class BikeRiderTest : public BikeTest {};

TEST_F(BikeRiderTest, StandingTenSecondsTheRagdollStaysInItsPoseAndComesToRest) {
    MakeFlatGround();
    BikePhysics* b = MakeBike();
    // Eight seconds to settle and two seconds of watching make up the ten; what happens while
    // settling is not measured.
    Seconds(8.0f);
    std::vector<Vector2> settled;
    for (Rigidbody2D* rb : b->AllBodies())
        settled.push_back(rb->position());
    float worstJoint = 0.0f;
    for (int i = 0; i < 2 * 60; ++i) {
        Frames(1);
        // The largest angle over all frames is kept, so a twitch between two quiet moments counts
        // too. Zero is the seated pose, for the joints within the rider as for the holds that tie
        // it to the bike.
        for (HingeJoint2D* j : b->RiderJoints())
            worstJoint = std::max(worstJoint, std::fabs(j->jointAngle()));
        for (HingeJoint2D* j : b->RiderHolds())
            worstJoint = std::max(worstJoint, std::fabs(j->jointAngle()));
    }
    EXPECT_LT(worstJoint, 5.0f) << "degrees from the seated pose";
    std::vector<Rigidbody2D*> bodies = b->AllBodies();
    // Pairs the bodies with the saved positions by index, which relies on AllBodies keeping its
    // order.
    for (size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_LT(Vector2::Distance(bodies[i]->position(), settled[i]), 1e-3f)
            << bodies[i]->gameObject()->name();
        EXPECT_LT(bodies[i]->velocity().magnitude(), 1e-3f);
    }
    // Every part is still where the seated rider has it: hands on the bars, feet on the pegs.
    for (HingeJoint2D* hold : b->RiderHolds()) {
        Rigidbody2D* own = hold->attachedRigidbody();
        float a = own->rotation() * Mathf::Deg2Rad;
        // Turns the local anchor by the body's angle and adds the body's position: at 90 degrees
        // an anchor of (1, 0) lies at (0, 1) from the body. The same is done for the chassis side,
        // and the two points must meet within 1 cm.
        Vector2 anchor = own->position() +
                         Vector2{std::cos(a) * hold->anchor().x - std::sin(a) * hold->anchor().y,
                                 std::sin(a) * hold->anchor().x + std::cos(a) * hold->anchor().y};
        Rigidbody2D* chassis = b->mainBody();
        float c = chassis->rotation() * Mathf::Deg2Rad;
        Vector2 other = chassis->position() + Vector2{std::cos(c) * hold->connectedAnchor().x -
                                                          std::sin(c) * hold->connectedAnchor().y,
                                                      std::sin(c) * hold->connectedAnchor().x +
                                                          std::cos(c) * hold->connectedAnchor().y};
        EXPECT_LT(Vector2::Distance(anchor, other), 0.01f);
    }
}

// A scripted ride over hills: gas, a jump, rotation, brake.
std::vector<uint32_t> Ride(BikeTest& t, FakeTouch& touch, engine::Runtime& rt, bool nudge) {
    auto* level = GameObject::Create("Level");
    auto* gen = level->AddComponent<terrain::TerrainGenerator>();
    std::vector<Vector2> hills;
    // Points every 8 m from x = -20 to 220; i = 2, 6, 10 and so on are 3 m high, so the hilltops
    // lie 32 m apart at -4, 28, 60.
    for (int i = 0; i <= 30; ++i)
        hills.push_back({-20.0f + i * 8.0f, (i % 4 == 2) ? 3.0f : 0.0f});
    gen->GenerateNow(terrain::TerrainSpline::Through(hills));
    auto* g = GameObject::Create("Bike");
    g->transform()->setPosition({0.0f, 1.5f, 0.0f});
    auto* b = g->AddComponent<BikePhysics>();
    b->Setup(BikeTuning::Trail());
    b->SetTouchInput(&touch);
    // A tiny push that sets one ride apart from another with the same inputs.
    if (nudge) b->ApplyImpulse({0.001f, 0.0f});
    for (int frame = 0; frame < 900; ++frame) {
        // The script depends on the frame number alone. Gas is held in frames 31 to 599, rotation
        // in the last 49 of each 200 frames, and the brake from frame 701 to the end, with a
        // stretch of coasting before it.
        touch.gas = frame > 30 && frame < 600;
        touch.ccw = frame % 200 > 150;
        touch.brake = frame > 700;
        rt.RunFrame();
    }
    (void)t;
    return PoseBits(*b);
}

TEST_F(BikeRiderTest, TheSameInputsGiveTheSameRideBitForBit) {
    std::vector<uint32_t> first = Ride(*this, touch, *runtime, false);
    Restart();
    // The brake is still held from the end of the last ride, so the buttons are cleared for an
    // equal start.
    touch = {};
    std::vector<uint32_t> second = Ride(*this, touch, *runtime, false);
    EXPECT_EQ(first, second);
    Restart();
    touch = {};
    std::vector<uint32_t> nudged = Ride(*this, touch, *runtime, true);
    EXPECT_NE(first, nudged) << "the comparison must be able to fail";
}

TEST_F(BikeRiderTest, DressingARiderPutsTheOutfitUnderTheAnchorAndItsBonesFollowTheParts) {
    MakeFlatGround();
    BikePhysics* b = MakeBike();
    bike::RiderLook look;
    look.name = "red rider";
    look.helmet = Color::red();
    GameObject* outfit = b->DressRider(bike::MakeRiderTemplate(look));
    ASSERT_NE(outfit, nullptr);
    EXPECT_EQ(outfit->transform()->parent(), b->riderModelAnchor());
    EXPECT_EQ(outfit->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(outfit->transform()->localRotation(), Quaternion::identity());
    auto* bones = outfit->GetComponent<bike::RiderBoneSet>();
    ASSERT_NE(bones, nullptr);
    // The look's colour has to arrive at the visual on the object of the head bone.
    auto* helmet =
        bones->bone(RiderPart::Head)->gameObject()->GetComponent<bike::RiderPartVisual>();
    ASSERT_NE(helmet, nullptr);
    EXPECT_EQ(helmet->color, Color::red());

    // Drives first, so the bones are compared with bodies that have moved, not with their starting
    // pose.
    touch.gas = true;
    Seconds(2.0f);
    for (int p = 0; p < bike::kRiderPartCount; ++p) {
        Transform* bone = bones->bone(static_cast<RiderPart>(p));
        Transform* body = b->riderPart(static_cast<RiderPart>(p))->transform();
        EXPECT_LT(Vector3::Distance(bone->position(), body->position()), 1e-4f);
        EXPECT_LT(Quaternion::Angle(bone->rotation(), body->rotation()), 0.01f);
    }
    // Dressing again replaces the outfit.
    Ref<GameObject> old(outfit);
    GameObject* second = b->DressRider(bike::MakeRiderTemplate(bike::RiderLook{}));
    EXPECT_FALSE(old);
    EXPECT_EQ(b->riderModelAnchor()->childCount(), 1);
    EXPECT_EQ(b->outfit(), second);
}

TEST_F(BikeRiderTest, AnOutfitFromADataTemplateIsBoundByItsBoneNames) {
    MakeFlatGround();
    BikePhysics* b = MakeBike();
    // A hand-made template: bones found by the bone set it carries.
    auto tmpl = ObjectTemplate::FromFactory("stick rider", [](GameObject& root) {
        auto* set = root.AddComponent<bike::RiderBoneSet>();
        auto* head = GameObject::Create("Skull", root.transform());
        // Only the head has a bone here; the slots of the other parts stay as they were, and
        // dressing has to cope with that.
        set->bones[static_cast<size_t>(RiderPart::Head)] = head->transform();
    });
    GameObject* outfit = b->DressRider(tmpl);
    Seconds(0.5f);
    // Looks under the outfit that DressRider returned, since that is the one hung on the bike.
    Transform* skull = outfit->transform()->Find("Skull");
    ASSERT_NE(skull, nullptr);
    EXPECT_LT(Vector3::Distance(skull->position(), b->riderHead()->transform()->position()), 1e-4f);
}

}  // namespace
