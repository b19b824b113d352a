/*
 * Casts rays and asks overlap, closest-point and distance questions against a small fixed scene.
 * SetUp lines up a trigger zone, a near box and a far box at x = 2, 5 and 9 on the floor, so the
 * expected answers follow from simple sums. No test here runs a step: colliders must be found as
 * soon as they are created, moved or given new points.
 */
#include <gtest/gtest.h>

#include "engine/physics/edge_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "physics_fixture.h"

using namespace engine;
using physics_testing::PhysicsTest;

namespace {

class QueryTest : public PhysicsTest {
  protected:
    void SetUp() override {
        // The base goes first, because the objects made below need the runtime it prepares.
        PhysicsTest::SetUp();
        ground = MakeGround();
        near = MakeBox({5.0f, 0.5f}, {1.0f, 1.0f}, "Near");
        // Kinematic, like the far box, so gravity does not act on the boxes that the expected
        // numbers depend on.
        near->setBodyType(RigidbodyType2D::Kinematic);
        far = MakeBox({9.0f, 0.5f}, {1.0f, 1.0f}, "Far");
        far->setBodyType(RigidbodyType2D::Kinematic);
        // A layer of its own lets the mask tests pick this box out from the near one.
        far->gameObject()->setLayer(LayerMask::kPlayer);
        auto* zone = GameObject::Create("Zone");
        zone->transform()->setPosition({2.0f, 0.5f, 0.0f});
        trigger = zone->AddComponent<BoxCollider2D>();
        trigger->setIsTrigger(true);
    }
    BoxCollider2D* ground = nullptr;
    Rigidbody2D* near = nullptr;
    Rigidbody2D* far = nullptr;
    BoxCollider2D* trigger = nullptr;
};

TEST_F(QueryTest, RaycastReportsTheNearestHitWithPointNormalAndDistance) {
    // The zone at x = 2 lies on the ray and would otherwise be the nearest hit.
    Physics2D::setQueriesHitTriggers(false);
    RaycastHit2D hit = Physics2D::Raycast({0.0f, 0.5f}, {1.0f, 0.0f}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, near->GetComponent<Collider2D>());
    EXPECT_EQ(hit.rigidbody, near);
    // The near box's left face is at 5 - 0.5 = 4.5. The ray starts at x = 0, so the distance is
    // the same number, and the normal points back towards the start.
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

    // Straight down onto the static ground.
    RaycastHit2D down = Physics2D::Raycast({-3.0f, 5.0f}, {0.0f, -2.0f});
    ASSERT_TRUE(down);
    EXPECT_EQ(down.collider, ground);
    EXPECT_EQ(down.rigidbody, nullptr);
    EXPECT_NEAR(down.point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(down.normal.y, 1.0f, 1e-4f);
}

TEST_F(QueryTest, RaycastHonoursDistanceLayerMaskAndTheTriggerSetting) {
    // The ray ends at x = 1, short of the zone and both boxes.
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.5f}, {1.0f, 0.0f}, 1.0f));
    RaycastHit2D withTriggers = Physics2D::Raycast({0.0f, 0.5f}, {1.0f, 0.0f}, 100.0f);
    EXPECT_EQ(withTriggers.collider, trigger);
    RaycastHit2D playersOnly =
        Physics2D::Raycast({0.0f, 0.5f}, {1.0f, 0.0f}, 100.0f, LayerMask::GetMask({"Player"}));
    // The mask makes the ray pass through the zone and the near box instead of being stopped by
    // them.
    EXPECT_EQ(playersOnly.collider, far->GetComponent<Collider2D>());

    auto all = Physics2D::RaycastAll({0.0f, 0.5f}, {1.0f, 0.0f}, 100.0f);
    ASSERT_EQ(all.size(), 3u);
    // Results come sorted by distance along the ray: x = 2, 5, then 9.
    EXPECT_EQ(all[0].collider, trigger);
    EXPECT_EQ(all[1].rigidbody, near);
    EXPECT_EQ(all[2].rigidbody, far);
}

TEST_F(QueryTest, OverlapCircleAndPointFindWhatIsThere) {
    EXPECT_EQ(Physics2D::OverlapPoint({5.2f, 0.7f}), near->GetComponent<Collider2D>());
    // The boxes span 4.5 to 5.5 and 8.5 to 9.5, so x = 7 is in the gap between them.
    EXPECT_EQ(Physics2D::OverlapPoint({7.0f, 0.5f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({7.0f, -0.5f}), ground);

    auto around = Physics2D::OverlapCircleAll({7.0f, 0.5f}, 1.6f);
    // From (7, 0.5) the box faces are 1.5 away and the floor 0.5, within the radius of 1.6.
    EXPECT_EQ(around.size(), 3u);  // both boxes and the ground
    EXPECT_EQ(Physics2D::OverlapCircle({7.0f, 0.5f}, 1.6f, LayerMask::GetMask({"Player"})),
              far->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapCircle({7.0f, 2.0f}, 0.5f), nullptr);
}

TEST_F(QueryTest, ClosestPointAndDistanceBetweenColliders) {
    auto* box = near->GetComponent<Collider2D>();
    Vector2 p = box->ClosestPoint({5.0f, 4.0f});
    EXPECT_NEAR(p.x, 5.0f, 1e-3f);
    EXPECT_NEAR(p.y, 1.0f, 0.02f);  // the top face (Box2D keeps a thin skin on polygons)
    Vector2 inside = box->ClosestPoint({5.1f, 0.4f});
    // A point inside the collider comes back unchanged.
    EXPECT_FLOAT_EQ(inside.x, 5.1f);
    EXPECT_FLOAT_EQ(inside.y, 0.4f);

    ColliderDistance2D d = box->Distance(far->GetComponent<Collider2D>());
    ASSERT_TRUE(d.isValid);
    EXPECT_FALSE(d.isOverlapped);
    // From the near box's right face at 5.5 to the far box's left face at 8.5. The normal points
    // from the queried box to the other one.
    EXPECT_NEAR(d.distance, 3.0f, 0.03f);
    EXPECT_NEAR(d.normal.x, 1.0f, 1e-3f);
    ColliderDistance2D touching = box->Distance(ground);
    // The faces meet exactly at y = 0, so rounding may give either a slight overlap or a tiny gap.
    EXPECT_TRUE(touching.isOverlapped || touching.distance < 0.02f);
}

TEST_F(QueryTest, ConcavePolygonAndEdgeCollidersAnswerQueries) {
    // A U-shaped cup: the point between its arms is outside it.
    auto* cup = GameObject::Create("Cup");
    cup->transform()->setPosition({20.0f, 5.0f, 0.0f});
    auto* poly = cup->AddComponent<PolygonCollider2D>();
    poly->SetPoints({{-2, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 1}, {-1, 1}, {-1, 2}, {-2, 2}});
    // The cup is concave, so a single convex shape cannot cover it.
    EXPECT_GE(poly->shapeCount(), 2);
    // Less the offset (20, 5), the three points are (1.5, 1.5) in the right arm, (0, 0.5) in the
    // base and (0, 1.5) between the arms.
    EXPECT_TRUE(poly->OverlapPoint({21.5f, 6.5f}));
    EXPECT_TRUE(poly->OverlapPoint({20.0f, 5.5f}));
    EXPECT_FALSE(poly->OverlapPoint({20.0f, 6.5f}));

    auto* line = GameObject::Create("Line");
    auto* edge = line->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{30, 0}, {32, 2}, {34, 0}});
    RaycastHit2D hit = Physics2D::Raycast({32.0f, 10.0f}, {0.0f, -1.0f});
    EXPECT_EQ(hit.collider, edge);
    // The ray meets the peak at (32, 2) before the floor below it, which reaches x = 100.
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
}

}  // namespace
