/*
 * Checks how rigid bodies, their colliders and their Transforms work together over simulated time.
 * The tests place objects through the PhysicsTest helpers or by hand, change a setting, let Steps
 * advance the world and compare the result with numbers from plain mechanics. Sixty steps make one
 * second, so the step counts and the expected values belong together. Several tests read a value
 * both before and after a step, because some calls act at once and others wait for the next step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/collider2d.h"
#include "physics_fixture.h"

using namespace engine;
using physics_testing::PhysicsTest;

namespace {

class BodyTest : public PhysicsTest {};

TEST_F(BodyTest, FallsWithGravityAndComesToRestOnTheGround) {
    MakeGround();
    Rigidbody2D* box = MakeBox({0.0f, 5.0f});
    Steps(30);  // half a second of free fall
    float fallen = 5.0f - box->position().y;
    // Half of g times t squared, with t = 0.5 s, is about 1.23 m. Stepwise integration lands
    // slightly off the exact curve, which the tolerance allows for.
    EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.25f, 0.15f);
    EXPECT_LT(box->velocity().y, -4.0f);

    // Four more seconds, enough to land and settle.
    Steps(240);
    EXPECT_NEAR(box->position().y, 0.5f, 0.02f);  // resting on the top at y = 0
    EXPECT_NEAR(box->velocity().magnitude(), 0.0f, 0.01f);
    // The Transform follows the body.
    EXPECT_FLOAT_EQ(box->transform()->position().y, box->position().y);
}

TEST_F(BodyTest, GravityFollowsTheWorldSettingAndTheBodysScale) {
    Physics2D::setGravity({0.0f, -20.0f});
    Rigidbody2D* normal = MakeBox({0.0f, 10.0f});
    Rigidbody2D* half = MakeBox({5.0f, 10.0f});
    half->setGravityScale(0.5f);
    Steps(60);
    // One second at 20 m/s² gives 20 m/s, and half the gravity scale gives 10.
    EXPECT_NEAR(normal->velocity().y, -20.0f, 0.05f);
    EXPECT_NEAR(half->velocity().y, -10.0f, 0.05f);
}

TEST_F(BodyTest, KinematicBodiesIgnoreGravityAndKeepTheirVelocity) {
    MakeGround();
    Rigidbody2D* k = MakeBox({0.0f, 3.0f});
    k->setBodyType(RigidbodyType2D::Kinematic);
    // The first second runs without a velocity, so a pull from gravity would show as a change in
    // y.
    Steps(60);
    EXPECT_FLOAT_EQ(k->position().y, 3.0f);
    k->setVelocity({2.0f, 0.0f});
    Steps(60);
    EXPECT_NEAR(k->position().x, 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(k->position().y, 3.0f);
}

TEST_F(BodyTest, AnImpulseChangesVelocityByImpulseOverMassAndAForceByForceTimesTime) {
    Physics2D::setGravity({0.0f, 0.0f});
    Rigidbody2D* a = MakeBox({0.0f, 0.0f});
    a->setMass(4.0f);
    a->AddForce({8.0f, -2.0f}, ForceMode2D::Impulse);
    // Read before any step, since an impulse acts at once: 8 / 4 = 2 and -2 / 4 = -0.5.
    EXPECT_NEAR(a->velocity().x, 2.0f, 1e-5f);
    EXPECT_NEAR(a->velocity().y, -0.5f, 1e-5f);

    Rigidbody2D* b = MakeBox({10.0f, 0.0f});
    b->setMass(2.0f);
    b->AddForce({6.0f, 0.0f});  // acts during one step only
    Steps(1);
    EXPECT_NEAR(b->velocity().x, 6.0f / 2.0f / 60.0f, 1e-5f);
    // The second step must add nothing: the force was used up in the first, which gave 6 / 2 / 60
    // = 0.05 m/s.
    Steps(1);
    EXPECT_NEAR(b->velocity().x, 6.0f / 2.0f / 60.0f, 1e-5f);
}

TEST_F(BodyTest, AutoMassComesFromDensityAndAreaAndAnExplicitMassOverridesIt) {
    Rigidbody2D* rb = MakeBox({0.0f, 0.0f}, {2.0f, 1.0f});
    rb->GetComponent<BoxCollider2D>()->setDensity(3.0f);
    // Density 3 times an area of 2 by 1 gives 6.
    EXPECT_NEAR(rb->mass(), 6.0f, 1e-4f);
    float autoInertia = rb->inertia();
    rb->setMass(12.0f);
    EXPECT_FALSE(rb->useAutoMass());
    EXPECT_NEAR(rb->mass(), 12.0f, 1e-4f);
    // Inertia grows in proportion to mass, and 12 is twice the automatic 6.
    EXPECT_NEAR(rb->inertia(), autoInertia * 2.0f, 1e-3f);
    // Adding a collider keeps the chosen mass.
    rb->gameObject()->AddComponent<CircleCollider2D>()->setOffset({2.0f, 0.0f});
    EXPECT_NEAR(rb->mass(), 12.0f, 1e-4f);
}

TEST_F(BodyTest, TorqueSpinsABodyUnlessItsRotationIsFrozen) {
    Physics2D::setGravity({0.0f, 0.0f});
    Rigidbody2D* free = MakeBox({0.0f, 0.0f});
    Rigidbody2D* frozen = MakeBox({5.0f, 0.0f});
    frozen->setFreezeRotation(true);
    for (Rigidbody2D* rb : {free, frozen}) {
        // Drag would slow the spin; without it the two bodies differ only in the frozen rotation.
        rb->setAngularDrag(0.0f);
        rb->AddTorque(1.0f, ForceMode2D::Impulse);
    }
    Steps(30);
    // A loose lower bound. The check against the Transform takes the rotation modulo 360, because
    // rotation() may count past a full turn.
    EXPECT_GT(free->rotation(), 45.0f);
    EXPECT_FLOAT_EQ(frozen->rotation(), 0.0f);
    EXPECT_FLOAT_EQ(frozen->angularVelocity(), 0.0f);
    // The Transform carries the body's turn about z.
    EXPECT_NEAR(free->transform()->eulerAngles().z, std::fmod(free->rotation(), 360.0f), 0.01f);
}

TEST_F(BodyTest, ATransformMovedByCodeMovesTheBodyAndTheZPositionIsKept) {
    Physics2D::setGravity({0.0f, 0.0f});
    Rigidbody2D* rb = MakeBox({0.0f, 0.0f});
    // The simulation is two-dimensional, so z has to survive the steps that write x and y back to
    // the Transform.
    rb->transform()->setPosition({0.0f, 0.0f, 4.0f});
    rb->setVelocity({1.0f, 0.0f});
    Steps(10);
    EXPECT_FLOAT_EQ(rb->transform()->position().z, 4.0f);
    // Respawn: a dynamic body is placed by its Transform.
    rb->transform()->setPosition({-20.0f, 3.0f, 4.0f});
    rb->transform()->setRotation(Quaternion::Euler(0.0f, 0.0f, 30.0f));
    Steps(1);
    // The velocity of 1 m/s survives the move, so one step adds 1/60 m to the new x.
    EXPECT_NEAR(rb->position().x, -20.0f + 1.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(rb->position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(rb->rotation(), 30.0f, 1e-3f);

    // A moved static collider moves its own body.
    auto* wall = GameObject::Create("wall");
    // The collider is added at the origin and moved afterwards, so the two points below tell its
    // new place from its old one.
    wall->AddComponent<BoxCollider2D>();
    wall->transform()->setPosition({50.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_TRUE(wall->GetComponent<BoxCollider2D>()->OverlapPoint({50.0f, 0.2f}));
    EXPECT_FALSE(wall->GetComponent<BoxCollider2D>()->OverlapPoint({0.0f, 0.2f}));
}

TEST_F(BodyTest, MovePositionTakesAKinematicBodyThereInOneStepAndPushesWhatIsInTheWay) {
    Physics2D::setGravity({0.0f, 0.0f});
    Rigidbody2D* pusher = MakeBox({0.0f, 0.0f});
    pusher->setBodyType(RigidbodyType2D::Kinematic);
    // The ball's left edge is at 0.95. The pusher's right edge goes from 0.5 to 1.1, so the two
    // overlap after the move and the ball is driven away.
    Rigidbody2D* ball = MakeBall({1.2f, 0.0f}, 0.25f);
    pusher->MovePosition({0.6f, 0.0f});
    EXPECT_FLOAT_EQ(pusher->position().x, 0.0f);  // not before the step
    Steps(1);
    EXPECT_FLOAT_EQ(pusher->position().x, 0.6f);
    EXPECT_FLOAT_EQ(pusher->velocity().x, 0.0f);  // it does not keep going
    // A second step shows that the target is reached once and not overshot, and gives the contact
    // time to push the ball.
    Steps(1);
    EXPECT_FLOAT_EQ(pusher->position().x, 0.6f);
    EXPECT_GT(ball->velocity().x, 1.0f);
    pusher->MoveRotation(90.0f);
    Steps(1);
    EXPECT_NEAR(pusher->rotation(), 90.0f, 1e-4f);
}

TEST_F(BodyTest, ABodyWithSimulationOffNeitherFallsNorCollides) {
    MakeGround();
    Rigidbody2D* off = MakeBox({0.0f, 3.0f});
    off->setSimulated(false);
    Rigidbody2D* dropped = MakeBall({0.0f, 6.0f}, 0.25f);
    Steps(120);
    EXPECT_FLOAT_EQ(off->position().y, 3.0f);
    EXPECT_NEAR(dropped->position().y, 0.25f, 0.02f);  // fell through it onto the ground
    off->setSimulated(true);
    Steps(120);
    // The ball's top is at 0.5 and the box reaches 0.5 below its centre, so the box rests at y =
    // 1.
    EXPECT_NEAR(off->position().y, 1.0f, 0.03f);  // falls, and lands on the ball
}

TEST_F(BodyTest, ContinuousDetectionStopsAFastBodyAtAThinWall) {
    Physics2D::setGravity({0.0f, 0.0f});
    auto* wall = GameObject::Create("wall");
    wall->transform()->setPosition({10.0f, 0.0f, 0.0f});
    wall->AddComponent<BoxCollider2D>()->setSize({0.05f, 10.0f});
    auto* floating = GameObject::Create("floatingWall");
    floating->transform()->setPosition({10.0f, 20.0f, 0.0f});
    // A body of its own makes this wall dynamic, and the large mass keeps it nearly still when
    // hit. It covers y from 15 to 25, so both balls fly at it.
    floating->AddComponent<Rigidbody2D>()->setMass(1000.0f);
    floating->AddComponent<BoxCollider2D>()->setSize({0.05f, 10.0f});

    // Against a static body every body is swept; against another dynamic one only bullets.
    // Placed so that no step ends on the wall.
    Rigidbody2D* plain = MakeBall({0.9f, 20.0f}, 0.1f, "plain");
    Rigidbody2D* bullet = MakeBall({0.9f, 20.5f}, 0.1f, "bullet");
    bullet->setCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
    for (Rigidbody2D* rb : {plain, bullet})
        rb->setVelocity({600.0f, 0.0f});
    // At 2 m a step the plain ball goes from x = 8.9 to 10.9 and never overlaps the wall at 10.
    // The bullet is swept along the way and stops in front of it.
    Steps(8);  // Box2D caps a step's travel at 2 m
    EXPECT_GT(plain->position().x, 10.0f);
    EXPECT_LT(bullet->position().x, 10.0f);
}

TEST_F(BodyTest, DisablingTheBodyLeavesItsCollidersStaticAndEnablingItAgainBringsThemBack) {
    MakeGround();
    Rigidbody2D* rb = MakeBox({0.0f, 3.0f});
    auto* box = rb->GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->attachedRigidbody(), rb);
    rb->setVelocity({0.0f, -1.0f});
    rb->setEnabled(false);
    // The collider is no longer tied to the body but keeps its fixtures, so it can still be hit
    // while it stays in place.
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_TRUE(box->hasFixtures());
    Steps(30);
    EXPECT_FLOAT_EQ(rb->transform()->position().y, 3.0f);
    rb->setEnabled(true);
    EXPECT_EQ(box->attachedRigidbody(), rb);
    EXPECT_NEAR(rb->velocity().y, -1.0f, 1e-6f);  // picked up where it was
    Steps(120);
    EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
}

TEST_F(BodyTest, AChildColliderBecomesAFixtureOfItsParentsBodyAtItsRelativePose) {
    Physics2D::setGravity({0.0f, 0.0f});
    auto* root = GameObject::Create("root");
    root->transform()->setPosition({5.0f, 0.0f, 0.0f});
    root->transform()->setRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
    auto* rb = root->AddComponent<Rigidbody2D>();
    auto* child = GameObject::Create("child", root->transform());
    child->transform()->setLocalPosition({2.0f, 0.0f, 0.0f});  // 2 m along the parent's x
    auto* circle = child->AddComponent<CircleCollider2D>();
    EXPECT_EQ(circle->attachedRigidbody(), rb);
    // The parent is turned by 90 degrees, so its x axis points along the world's y: (5, 0) plus 2
    // m up gives (5, 2). Without the turn it would be (7, 0), which is checked next.
    EXPECT_TRUE(circle->OverlapPoint({5.0f, 2.0f}));
    EXPECT_FALSE(circle->OverlapPoint({7.0f, 0.0f}));
    // It turns with the body (about their common centre of mass) and its Transform follows.
    rb->setAngularVelocity(90.0f);
    rb->setAngularDrag(0.0f);
    Steps(60);
    // The root moves as well while it turns, so the expected place is worked out from the body's
    // current position and angle: 2 m along its turned x axis.
    float a = rb->rotation() * Mathf::Deg2Rad;
    Vector2 expected = rb->position() + Vector2{2.0f * std::cos(a), 2.0f * std::sin(a)};
    // It starts at 90 degrees and turns 90 a second for one second.
    EXPECT_NEAR(rb->rotation(), 180.0f, 0.5f);
    EXPECT_TRUE(circle->OverlapPoint(expected));
    EXPECT_NEAR(child->transform()->position().x, expected.x, 1e-4f);
    EXPECT_NEAR(child->transform()->position().y, expected.y, 1e-4f);
}

TEST_F(BodyTest, ABodyMadeAfterItsCollidersTakesThemOver) {
    auto* g = GameObject::Create("late");
    g->transform()->setPosition({0.0f, 4.0f, 0.0f});
    auto* box = g->AddComponent<BoxCollider2D>();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    auto* rb = g->AddComponent<Rigidbody2D>();
    EXPECT_EQ(box->attachedRigidbody(), rb);
    // The mass comes from the collider that was there first: a box of 1 by 1 at density 1.
    EXPECT_NEAR(rb->mass(), 1.0f, 1e-5f);
    Steps(10);
    EXPECT_LT(rb->position().y, 4.0f);
}

TEST_F(BodyTest, DestroyingAnObjectRemovesItsBodyFromTheWorld) {
    MakeGround();
    Rigidbody2D* lower = MakeBox({0.0f, 0.5f});
    Rigidbody2D* upper = MakeBox({0.0f, 1.5f});
    Steps(30);
    // The upper box must rest on the lower one first, or the later fall would prove nothing.
    EXPECT_NEAR(upper->position().y, 1.5f, 0.03f);
    // A Ref notices that its object is gone, where the plain pointer would dangle. It is checked
    // after a step, once the destruction has been carried out.
    Ref<Rigidbody2D> ref(lower);
    Object::Destroy(lower->gameObject());
    Steps(1);
    EXPECT_FALSE(ref);
    Steps(60);
    EXPECT_NEAR(upper->position().y, 0.5f, 0.03f);  // fell onto the ground
}

TEST_F(BodyTest, SleepingBodiesWakeWhenPushed) {
    MakeGround();
    Rigidbody2D* rb = MakeBox({0.0f, 0.5f});
    // Three seconds without motion, long enough for the engine to put the box to sleep.
    Steps(180);
    EXPECT_TRUE(rb->IsSleeping());
    rb->AddForce({0.0f, 5.0f}, ForceMode2D::Impulse);
    // Checked before any step: the impulse itself wakes the body.
    EXPECT_FALSE(rb->IsSleeping());
    Steps(2);
    EXPECT_GT(rb->position().y, 0.55f);
    rb->setSleepMode(RigidbodySleepMode2D::NeverSleep);
    // Five seconds are enough to fall back and lie still, which would put the body to sleep again
    // in its former mode.
    Steps(300);
    EXPECT_FALSE(rb->IsSleeping());
}

}  // namespace
