/*
 * Builds small hierarchies of game objects and checks that local and world poses agree in both
 * directions. The tests set a pose on one transform and read the result through another, so values
 * cached lower down have to be renewed when something above them changes. Vectors are compared per
 * component within a tolerance; rotations are compared as a single Euler angle or as the angle
 * between two quaternions. Links between parent and child, sibling order and the change count are
 * checked exactly.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "support/runtime_fixture.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

using TransformTest = testing_support::RuntimeTest;

TEST_F(TransformTest, ChildWorldPoseComposesParentTranslationRotationAndScale) {
    auto* parent = GameObject::Create("p")->transform();
    parent->setPosition({10, 0, 0});
    parent->setEulerAngles({0, 0, 90});
    parent->setLocalScale({2, 2, 2});
    auto* child = GameObject::Create("c", parent)->transform();
    child->setLocalPosition({1, 0, 0});
    // (1,0) scaled to (2,0), turned 90 degrees counter-clockwise to (0,2), then moved.
    ExpectNear(child->position(), {10, 2, 0});
    EXPECT_NEAR(child->eulerAngles().z, 90.0f, 1e-3f);
    ExpectNear(child->lossyScale(), {2, 2, 2});
    // The inverse undoes the steps in reverse order: move back to (0,2), turn to (2,0), divide by
    // the scale to (1,0).
    ExpectNear(parent->InverseTransformPoint(child->position()), {1, 0, 0});
}

TEST_F(TransformTest, ReparentKeepsWorldPoseOrLocalPoseOnRequest) {
    auto* a = GameObject::Create("a")->transform();
    a->setPosition({5, 5, 0});
    a->setEulerAngles({0, 0, 45});
    auto* b = GameObject::Create("b")->transform();
    b->setPosition({1, 2, 3});

    b->SetParent(a, true);
    ExpectNear(b->position(), {1, 2, 3});
    // b was never turned, so to stay unturned in the world under a parent at 45 degrees it has to
    // take on a local turn of -45.
    EXPECT_NEAR(Quaternion::Angle(b->rotation(), Quaternion::identity()), 0.0f, 1e-2f);

    b->SetParent(nullptr, true);
    ExpectNear(b->position(), {1, 2, 3});

    // Without a parent, local and world position are the same, so this also sets the world
    // position.
    b->setLocalPosition({1, 0, 0});
    b->SetParent(a, false);
    ExpectNear(b->localPosition(), {1, 0, 0});
    // (1,0) turned by 45 degrees is (h, h) with h about 0.707; adding a's position gives about
    // (5.707, 5.707).
    float h = std::sqrt(0.5f);
    ExpectNear(b->position(), {5 + h, 5 + h, 0});
}

TEST_F(TransformTest, MovingAParentMovesTheCachedChildPose) {
    auto* p = GameObject::Create("p")->transform();
    auto* c = GameObject::Create("c", p)->transform();
    c->setLocalPosition({0, 1, 0});
    // This read must come before the move: it fills the cached pose that the move then has to make
    // stale.
    ExpectNear(c->position(), {0, 1, 0});
    p->setPosition({3, 0, 0});
    ExpectNear(c->position(), {3, 1, 0});
}

TEST_F(TransformTest, RefusesToBecomeChildOfItsOwnDescendant) {
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b", a)->transform();
    LogCapture log;
    a->SetParent(b);
    // Both links are checked, because a half-made change would leave a and b as each other's
    // parent.
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "own child"));
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    auto* p = GameObject::Create("p")->transform();
    auto* a = GameObject::Create("a", p)->transform();
    auto* b = GameObject::Create("b", p)->transform();
    auto* c = GameObject::Create("c", p)->transform();
    // The order goes from a, b, c to c, a, b and then to c, b, a, so b ends up at index 1.
    c->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), c);
    a->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(2), a);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
}

TEST_F(TransformTest, EulerAnglesRoundTripThroughQuaternions) {
    struct Case {
        Vector3 euler;
    } cases[] = {{{0, 0, 0}},  {{0, 0, 90}},   {{0, 0, 270}},   {{30, 0, 0}},
                 {{0, 45, 0}}, {{10, 20, 30}}, {{80, 200, 350}}};
    for (auto& c : cases) {
        Quaternion q = Quaternion::Euler(c.euler);
        // The triples themselves are not compared, since several can describe one rotation; only
        // the rotations built from them must match.
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        EXPECT_NEAR(Quaternion::Angle(q, back), 0.0f, 0.05f)
            << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    }
}

}  // namespace

namespace {

// The world rotation and the inverse matrix are kept between reads; a change anywhere above
// reaches them, and the change count tells a reader that kept it whether anything moved.
TEST_F(TransformTest, KeptRotationInverseAndChangeCountFollowEveryParent) {
    auto* root = GameObject::Create("root")->transform();
    auto* mid = GameObject::Create("mid", root)->transform();
    auto* leaf = GameObject::Create("leaf", mid)->transform();
    leaf->setLocalPosition({1, 0, 0});
    // These first reads fill the kept rotation and inverse, so the later ones would show stale
    // values if a change did not reach them.
    EXPECT_NEAR(leaf->eulerAngles().z, 0.0f, 1e-4f);
    ExpectNear(leaf->InverseTransformPoint({1, 0, 0}), {0, 0, 0});
    uint64_t seen = leaf->changeCount();
    EXPECT_EQ(leaf->changeCount(), seen) << "reading changes nothing";

    // Only the root moves, twice, with only the mid-level read in between.
    root->setEulerAngles({0, 0, 90});
    // Reading mid brings only mid up to date. The leaf must still find out that it is stale
    // itself, even though its direct parent looks fresh.
    EXPECT_NE(leaf->changeCount(), seen);
    (void)mid->rotation();
    root->setPosition({5, 0, 0});
    EXPECT_NEAR(leaf->eulerAngles().z, 90.0f, 1e-3f);
    // The leaf's (1,0) turned by 90 degrees is (0,1), and the root then adds (5,0).
    ExpectNear(leaf->position(), {5, 1, 0});
    ExpectNear(leaf->InverseTransformPoint({5, 1, 0}), {0, 0, 0});

    seen = leaf->changeCount();
    mid->setLocalScale({2, 2, 2});
    EXPECT_NE(leaf->changeCount(), seen);
    // Doubling mid turns the leaf's offset from (1,0) into (2,0) before the root turns it to (0,2)
    // and moves it.
    ExpectNear(leaf->position(), {5, 2, 0});
    ExpectNear(leaf->InverseTransformPoint({5, 2, 0}), {0, 0, 0});

    // A new parent counts as a change too.
    auto* other = GameObject::Create("other")->transform();
    other->setEulerAngles({0, 0, -90});
    seen = leaf->changeCount();
    leaf->SetParent(other, false);
    EXPECT_NE(leaf->changeCount(), seen);
    // The leaf has no turn of its own, so it takes on the new parent's -90, which is reported as
    // 270.
    EXPECT_NEAR(leaf->eulerAngles().z, 270.0f, 1e-3f);
}

}  // namespace
