/*
 * Runs the 2D joints through real steps and compares the bodies' motion with hand-worked values.
 * The usual pattern is a static Anchor, a moving body and a joint component on one of them;
 * setConnectedBody names the other end, then limits, motors or springs are switched on and the
 * world is stepped. Joint angles, speeds and translations are measured for the connected body
 * relative to the joint's owner, so which side owns the joint decides the sign. The last part
 * covers a joint that breaks and one whose body goes away.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/joints2d.h"
#include "physics_fixture.h"

using namespace engine;
using physics_testing::PhysicsTest;

namespace {

class JointsTest : public PhysicsTest {
  protected:
    // A static body is not moved by gravity or by the joint, so its position can serve as a fixed
    // number in the checks.
    Rigidbody2D* Anchor(Vector2 at) {
        Rigidbody2D* rb = MakeBox(at, {0.2f, 0.2f}, "Anchor");
        rb->setBodyType(RigidbodyType2D::Static);
        return rb;
    }
};

TEST_F(JointsTest, AHingeWithLimitsKeepsAPendulumInsideItsRange) {
    Rigidbody2D* pivot = Anchor({0.0f, 5.0f});
    Rigidbody2D* arm = MakeBox({1.0f, 5.0f}, {2.0f, 0.2f}, "Arm");
    auto* hinge = arm->gameObject()->AddComponent<HingeJoint2D>();
    // In the arm's own space this is its left end: centre x 1 minus 1 puts it on the pivot at (0,
    // 5).
    hinge->setAnchor({-1.0f, 0.0f});
    hinge->setConnectedBody(pivot);
    // The pivot's angle minus the arm's: the arm swinging down (clockwise) makes it grow.
    hinge->setLimits({-10.0f, 30.0f});
    hinge->setUseLimits(true);
    ASSERT_TRUE(hinge->isBuilt());
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 240; ++i) {
        Steps(1);
        lowest = std::min(lowest, hinge->jointAngle());
        highest = std::max(highest, hinge->jointAngle());
        // The anchor stays on the pivot.
        Vector2 end = arm->position() + Vector2{-std::cos(arm->rotation() * Mathf::Deg2Rad),
                                                -std::sin(arm->rotation() * Mathf::Deg2Rad)};
        // The arm's local (-1, 0) in world space. At a rotation of -30 with the centre at (0.866,
        // 4.5) it gives (0.866 - 0.866, 4.5 + 0.5) = (0, 5).
        ASSERT_NEAR(Vector2::Distance(end, {0.0f, 5.0f}), 0.0f, 0.02f);
    }
    // Together these show that the arm reached the upper limit of 30 and was stopped there, with
    // 1.5 degrees of slack for the solver.
    EXPECT_GT(highest, 28.0f);
    EXPECT_LT(highest, 31.5f);
    EXPECT_GE(lowest, -11.5f);
    EXPECT_NEAR(arm->rotation(), -30.0f, 1.5f);

    hinge->setUseLimits(false);
    Steps(240);
    EXPECT_LT(arm->rotation(), -60.0f);  // free to hang down
}

TEST_F(JointsTest, AHingeMotorTurnsAtItsSpeed) {
    Physics2D::setGravity({0.0f, 0.0f});
    Rigidbody2D* pivot = Anchor({0.0f, 0.0f});
    Rigidbody2D* wheel = MakeBall({0.0f, 0.0f}, 0.5f, "Wheel");
    // Here the static pivot owns the hinge and the wheel is the connected body, so a positive
    // motor speed appears as a positive spin of the wheel.
    auto* hinge = pivot->gameObject()->AddComponent<HingeJoint2D>();
    hinge->setConnectedBody(wheel);
    hinge->setMotor({90.0f, 1000.0f});
    hinge->setUseMotor(true);
    Steps(60);
    EXPECT_NEAR(wheel->angularVelocity(), 90.0f, 0.5f);
    EXPECT_NEAR(hinge->jointSpeed(), 90.0f, 0.5f);
}

TEST_F(JointsTest, ARopeOnlyLimitsTheMaximumLengthWhileARodHoldsItsLength) {
    Rigidbody2D* hook = Anchor({0.0f, 10.0f});
    Rigidbody2D* onRope = MakeBall({0.0f, 8.0f}, 0.2f, "RopeBall");
    auto* rope = onRope->gameObject()->AddComponent<DistanceJoint2D>();
    rope->setMaxDistanceOnly(true);
    rope->setConnectedBody(hook);
    // No length was set: connecting the hook took it from the positions, 10 - 8 = 2.
    EXPECT_NEAR(rope->distance(), 2.0f, 1e-4f);

    Rigidbody2D* hook2 = Anchor({5.0f, 10.0f});
    Rigidbody2D* onRod = MakeBall({5.0f, 8.0f}, 0.2f, "RodBall");
    auto* rod = onRod->gameObject()->AddComponent<DistanceJoint2D>();
    rod->setConnectedBody(hook2);

    // Thrown up: the rope goes slack, the rod does not; falling back both stop at 2 m.
    onRope->setVelocity({0.0f, 3.0f});
    onRod->setVelocity({0.0f, 3.0f});
    Steps(12);
    // In 12 steps (0.2 s) the free ball rises about 3 * 0.2 - 0.21 = 0.39 m, which leaves some
    // 1.61 m to the hook.
    EXPECT_LT(Vector2::Distance(onRope->position(), {0.0f, 10.0f}), 1.7f);
    EXPECT_NEAR(Vector2::Distance(onRod->position(), {5.0f, 10.0f}), 2.0f, 0.02f);
    Steps(240);
    EXPECT_NEAR(Vector2::Distance(onRope->position(), {0.0f, 10.0f}), 2.0f, 0.02f);
    EXPECT_NEAR(onRope->position().y, 8.0f, 0.05f);
}

TEST_F(JointsTest, AWheelJointSpringsWithinItsTravelAndItsMotorDrives) {
    MakeGround();
    Rigidbody2D* frame = MakeBox({0.0f, 1.5f}, {2.0f, 0.4f}, "Frame");
    // Standing on a single wheel, the frame would tip over if it could rotate.
    frame->setFreezeRotation(true);
    Rigidbody2D* wheel = MakeBall({0.0f, 0.5f}, 0.5f, "Wheel");
    wheel->setMass(5.0f);
    auto* axle = frame->gameObject()->AddComponent<WheelJoint2D>();
    // One metre below the frame's centre at y = 1.5 is the wheel's centre at y = 0.5.
    axle->setAnchor({0.0f, -1.0f});
    axle->setConnectedBody(wheel);
    axle->setSuspension({4.0f, 0.7f, 90.0f});
    axle->setLimits({-0.1f, 0.25f});
    axle->setUseLimits(true);
    frame->setMass(40.0f);
    axle->setSuspension({3.0f, 0.7f, 90.0f});  // stiffness follows the new mass
    Steps(180);
    // The load pushes the wheel up into the frame by m g / k, short of the limit.
    float sag = 9.81f / std::pow(2.0f * Mathf::PI * 3.0f, 2.0f);
    EXPECT_NEAR(axle->jointTranslation(), sag, 0.01f);
    // A soft spring and a hard push: the travel stops at the limit.
    axle->setSuspension({1.0f, 0.1f, 90.0f});
    frame->AddForce({0.0f, -160.0f}, ForceMode2D::Impulse);  // 4 m/s down
    float deepest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        deepest = std::max(deepest, axle->jointTranslation());
    }
    // At 4 m/s a 1 Hz spring alone would let the frame travel far past 0.25 m, so a deepest value
    // near 0.25 comes from the limit.
    EXPECT_GT(deepest, 0.24f);
    EXPECT_LE(deepest, 0.27f);

    axle->setMotor({-360.0f, 500.0f});  // negative turns the wheel clockwise: forwards
    axle->setUseMotor(true);
    Steps(120);
    // At 360 degrees a second a wheel of radius 0.5 rolls at 2 * pi * 0.5 = 3.14 m/s, so passing 3
    // takes nearly full speed with little slip.
    EXPECT_GT(frame->velocity().x, 3.0f);
}

TEST_F(JointsTest, AFixedJointHoldsTheRelativePoseAndAJointBreaksAboveItsForce) {
    Rigidbody2D* base = Anchor({0.0f, 5.0f});
    Rigidbody2D* held = MakeBox({1.0f, 5.0f}, {1.0f, 1.0f}, "Held");
    auto* weld = held->gameObject()->AddComponent<FixedJoint2D>();
    weld->setConnectedBody(base);
    Steps(120);
    EXPECT_NEAR(held->position().y, 5.0f, 0.05f);
    EXPECT_NEAR(held->rotation(), 0.0f, 1.0f);

    int breaks = 0;
    weld->onBreak().Add([&](Joint2D*) { ++breaks; });
    weld->setBreakForce(50.0f);  // it holds about 10 N now
    Steps(5);
    EXPECT_EQ(breaks, 0);
    // This hit needs far more than 50 N to stop within a step, so the joint gives way. It must
    // report that once and turn itself off, and the box then falls.
    held->AddForce({0.0f, -400.0f}, ForceMode2D::Impulse);
    Steps(2);
    EXPECT_EQ(breaks, 1);
    EXPECT_FALSE(weld->enabled());
    Steps(60);
    EXPECT_LT(held->position().y, 0.0f);
}

TEST_F(JointsTest, ASliderMovesAlongItsAxisOnly) {
    Rigidbody2D* rail = Anchor({0.0f, 5.0f});
    Rigidbody2D* cart = MakeBox({0.0f, 5.0f}, {0.5f, 0.5f}, "Cart");
    auto* slider = cart->gameObject()->AddComponent<SliderJoint2D>();
    slider->setAngle(45.0f);
    slider->setConnectedBody(rail);
    slider->setLimits({-2.0f, 2.0f});
    slider->setUseLimits(true);
    Steps(240);
    Vector2 p = cart->position();
    // Gravity pulls the cart down the axis to the 2 m limit, near (-1.41, 3.59), where x and y - 5
    // are equal.
    EXPECT_NEAR(p.x - 0.0f, p.y - 5.0f, 0.02f);  // on the 45 degree line
    // The absolute value keeps the check independent of which way along the axis counts as
    // positive.
    EXPECT_NEAR(std::fabs(slider->jointTranslation()), 2.0f, 0.03f);
}

TEST_F(JointsTest, AJointIsRemadeWhenItsBodyComesBack) {
    Rigidbody2D* hook = Anchor({0.0f, 10.0f});
    Rigidbody2D* ball = MakeBall({0.0f, 8.0f}, 0.2f, "Ball");
    auto* rod = ball->gameObject()->AddComponent<DistanceJoint2D>();
    rod->setConnectedBody(hook);
    hook->setEnabled(false);
    // Disabling one end takes the joint down at once. Enabling it builds the joint again with no
    // new setConnectedBody call, and the 2 m length still holds in the swing below.
    EXPECT_FALSE(rod->isBuilt());
    hook->setEnabled(true);
    EXPECT_TRUE(rod->isBuilt());
    ball->setVelocity({4.0f, 0.0f});
    Steps(120);
    EXPECT_NEAR(Vector2::Distance(ball->position(), {0.0f, 10.0f}), 2.0f, 0.03f);
    // A joint whose body is destroyed goes quietly.
    Object::Destroy(hook->gameObject());
    Steps(2);
    EXPECT_FALSE(rod->isBuilt());
    ball->setVelocity({});
    float y0 = ball->position().y;
    Steps(30);
    // Half a second of free fall is about 1.2 m, so a drop of more than 1 m shows that nothing
    // holds the ball.
    EXPECT_LT(ball->position().y, y0 - 1.0f);
}

}  // namespace
