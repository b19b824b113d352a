/*
 * Checks the switches that change how a bike behaves: pausing, kinematic bodies, holding the bike,
 * letting the rider go, multipliers, automatic inputs and a second setup. Each test starts with a
 * bike already standing on flat ground, throws a switch, runs frames and looks at bodies, controls
 * or flags. Several tests first push the bike into the air, so that contact with the ground can't
 * disturb the result. Buttons keep their state across a switch, which shows whether the bike
 * ignores them or obeys them again.
 */
#include <gtest/gtest.h>

#include "bike_fixture.h"

using namespace bike_testing;
using namespace engine;
using bike::BikePhysics;
using bike::BikeTuning;

namespace {

class BikeStatesTest : public BikeTest {
  protected:
    void SetUp() override {
        BikeTest::SetUp();
        MakeFlatGround();
        bike = MakeBike();
        // Lets the bike settle, so the tests start from a bike at rest on its wheels.
        Seconds(0.5f);
    }
    // Only the gas is released at the end, so the bike is still rolling when this returns.
    void Drive(float seconds) {
        touch.gas = true;
        Seconds(seconds);
        touch.gas = false;
    }
    // Listed in the order of AllBodies, so two results can be compared as a whole.
    std::vector<Vector2> Positions() const {
        std::vector<Vector2> out;
        for (Rigidbody2D* rb : bike->AllBodies())
            out.push_back(rb->position());
        return out;
    }
    BikePhysics* bike = nullptr;
};

TEST_F(BikeStatesTest, PausedIgnoresInputHoldsTheBrakeAndUnpausedListensAgain) {
    int raised = 0;
    // Pausing adds 1 and unpausing 10, so the 11 at the end stands for one of each; a second pause
    // event would make it 12.
    bike->onPausedChanged().Add([&](bool p) { raised += p ? 1 : 10; });
    Drive(3.0f);
    float moving = bike->Speed();
    ASSERT_GT(moving, 8.0f);
    bike->SetPaused(true);
    EXPECT_TRUE(bike->paused());
    touch.gas = true;
    touch.ccw = true;
    Seconds(6.0f);
    EXPECT_LT(bike->Speed(), 0.2f);  // braked to a stop although gas is held
    EXPECT_FLOAT_EQ(bike->Accelerating(), 0.0f);
    EXPECT_TRUE(bike->controls().brake);
    EXPECT_FALSE(bike->controls().rotateCounterClockwise);
    // Gas is still held from before, so it must take effect without being pressed again.
    bike->SetPaused(false);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(bike->Accelerating(), 1.0f);
    EXPECT_GT(bike->Speed(), 3.0f);
    EXPECT_EQ(raised, 11);
}

TEST_F(BikeStatesTest, KinematicBodiesKeepTheirPlaceAndDynamicOnesMoveAgain) {
    for (Rigidbody2D* rb : bike->AllBodies())
        rb->AddForce({0.0f, 6.0f * rb->mass()}, ForceMode2D::Impulse);
    // After ten frames the bike still rises at about 4.4 m/s, so holding its place means stopping
    // bodies in motion.
    Frames(10);  // up in the air, moving
    bike->SetBodiesDynamic(false);
    std::vector<Vector2> held = Positions();
    Seconds(1.0f);
    // Exact equality is meant: kinematic bodies without velocity must not drift at all.
    EXPECT_EQ(Positions(), held);
    for (Rigidbody2D* rb : bike->AllBodies())
        EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    bike->SetBodiesDynamic(true);
    for (Rigidbody2D* rb : bike->AllBodies())
        EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic);
    Seconds(0.5f);
    // From rest the bike drops far more than 0.3 m in half a second or until it lands. If it got
    // its old upward speed back, it would be about 1 m higher than where it was held.
    EXPECT_LT(bike->Position().y, held.front().y - 0.3f);  // falls again
}

TEST_F(BikeStatesTest, HoldingTheBikeStopsItsOwnBodiesButNotTheRiders) {
    // The bike has to be rolling, otherwise the zero velocities below would show nothing.
    Drive(2.0f);
    bike->SetHoldBike(true);
    EXPECT_TRUE(bike->holdingBike());
    std::vector<Rigidbody2D*> own{bike->mainBody(), bike->rearWheel(), bike->frontWheel()};
    for (Rigidbody2D* rb : own) {
        EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
        EXPECT_EQ(rb->velocity(), Vector2{});
    }
    // The rider stays in the simulation, hanging on a bike that no longer moves.
    EXPECT_EQ(bike->riderTorso()->bodyType(), RigidbodyType2D::Dynamic);
    Vector2 at = bike->Position();
    touch.gas = true;
    Seconds(1.0f);
    EXPECT_EQ(bike->Position(), at);
    // Dynamic again: gas moves it.
    bike->SetHoldBike(false);
    for (Rigidbody2D* rb : own)
        EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic);
    // Gas has been held all along, so the released bike has to drive off by itself.
    Seconds(1.0f);
    EXPECT_GT(bike->Position().x, at.x + 1.0f);
    // Holding does not undo all-kinematic, and releasing the hold keeps them kinematic.
    bike->SetBodiesDynamic(false);
    bike->SetHoldBike(true);
    bike->SetHoldBike(false);
    EXPECT_EQ(bike->mainBody()->bodyType(), RigidbodyType2D::Kinematic);
}

TEST_F(BikeStatesTest, ADetachedRiderComesOffKeepingItsSpeedAndTumbles) {
    Drive(3.0f);
    Rigidbody2D* torso = bike->riderTorso();
    Vector2 before = torso->velocity();
    bike->DetachRider();
    EXPECT_TRUE(bike->riderDetached());
    for (HingeJoint2D* hold : bike->RiderHolds())
        EXPECT_FALSE(hold->isBuilt());
    for (HingeJoint2D* joint : bike->RiderJoints())
        EXPECT_TRUE(joint->isBuilt()) << "the ragdoll itself stays together";
    // No frame has run since the detaching, so the speed must be exactly the same.
    EXPECT_EQ(torso->velocity(), before);
    // Stopping the bike under the rider separates the two; otherwise both would roll on at a
    // similar speed.
    bike->SetHoldBike(true);
    Seconds(2.0f);
    // The bike stopped at once; the rider flew on and fell.
    EXPECT_GT(Vector2::Distance(torso->position(), bike->Position()), 2.0f);
    EXPECT_GT(torso->position().x, bike->Position().x);
    EXPECT_LT(bike->riderHead()->position().y, 1.2f);
}

TEST_F(BikeStatesTest, AnImpulseChangesTheChassisVelocityByImpulseOverMass) {
    Rigidbody2D* chassis = bike->mainBody();
    Vector2 v0 = chassis->velocity();
    bike->ApplyImpulse({140.0f, 70.0f});
    // Read before any frame runs, so neither gravity nor the joints have a share in the change.
    // With a mass of 100 the impulse would give 1.4 and 0.7 m/s.
    Vector2 dv = chassis->velocity() - v0;
    EXPECT_NEAR(dv.x, 140.0f / chassis->mass(), 1e-4f);
    EXPECT_NEAR(dv.y, 70.0f / chassis->mass(), 1e-4f);
    EXPECT_NEAR(chassis->mass(), BikeTuning::Trail().chassisMass, 1e-3f);
}

// The whole bike's momentum changes only by the outside forces: gravity and the lift.
TEST_F(BikeStatesTest, ContinuousLiftOfMinusTwentyCancelsGravityOnTheChassis) {
    for (Rigidbody2D* rb : bike->AllBodies())
        rb->AddForce({0.0f, 5.0f * rb->mass()}, ForceMode2D::Impulse);
    Frames(5);
    ASSERT_TRUE(bike->InAir());
    // Drag would take away momentum as well, and the sum below allows only for gravity and the
    // lift.
    for (Rigidbody2D* rb : bike->AllBodies()) {
        rb->setDrag(0.0f);
        rb->setAngularDrag(0.0f);
    }
    // Summed over all bodies because the joints pass part of the lift on to wheels and rider; such
    // inner forces cancel out in the total.
    auto momentum = [&] {
        float p = 0.0f;
        for (Rigidbody2D* rb : bike->AllBodies())
            p += rb->mass() * rb->velocity().y;
        return p;
    };
    float chassisMass = bike->mainBody()->mass();
    float total = 0.0f;
    for (Rigidbody2D* rb : bike->AllBodies())
        total += rb->mass();
    for (float f : {-20.0f, 0.0f, 15.0f}) {
        float before = momentum();
        bike->ApplyContinuousLift(f);
        Frames(1);
        // At f = -20 this is 9.81 times the chassis mass, just its weight; f = 0 already lifts
        // with 29.81 times the mass. Gravity acts on all bodies, and dividing by 60 gives the
        // change in one step.
        float lift = (f + 29.81f) * chassisMass;
        float expected = (lift - total * 9.81f) / 60.0f;
        EXPECT_NEAR(momentum() - before, expected, std::fabs(expected) * 1e-3f + 0.05f) << f;
        // The lift lasted one step only.
        before = momentum();
        // With no new call only gravity is left, so a lift has to be asked for again before each
        // step.
        Frames(1);
        EXPECT_NEAR(momentum() - before, -total * 9.81f / 60.0f, 0.05f);
    }
}

TEST_F(BikeStatesTest, TheMultipliersScaleTopSpeedAndMotorWhileSet) {
    bike->speedMultiplier = 0.5f;
    float slow = HighestSpeed(bike, 0, *runtime);
    touch.gas = true;
    slow = HighestSpeed(bike, 8 * 60, *runtime);
    EXPECT_NEAR(slow, 0.5f * BikeTuning::Trail().topSpeed, 1.0f);
    // Changed on the running bike, which must then speed up past its halved limit without a new
    // setup.
    bike->speedMultiplier = 1.0f;
    float fast = HighestSpeed(bike, 8 * 60, *runtime);
    EXPECT_GT(fast, 0.9f * BikeTuning::Trail().topSpeed);

    // A stronger motor gets there sooner.
    auto speedAfterASecond = [&](float motor) {
        Restart();
        MakeFlatGround();
        bike = MakeBike();
        Seconds(0.5f);
        bike->motorMultiplier = motor;
        touch.gas = true;
        Seconds(1.0f);
        return bike->Speed();
    };
    float weak = speedAfterASecond(0.5f), normal = speedAfterASecond(1.0f);
    EXPECT_GT(normal, weak * 1.5f);
}

// One row of the table below. The rows run one after the other on the same bike, so what a row
// expects depends on the rows before it and their order matters.
struct FirstInputStep {
    const char* what;
    bool gas, brake, ccw, cw;
    bool clearBefore;
    bool paused;
    bool expected;
};

TEST_F(BikeStatesTest, TheFirstInputFlagIsSetByAnyControlAndClearedOnlyByTheCaller) {
    const FirstInputStep steps[] = {
        {"nothing pressed", false, false, false, false, false, false, false},
        {"gas", true, false, false, false, false, false, true},
        {"released: stays set", false, false, false, false, false, false, true},
        {"cleared, nothing", false, false, false, false, true, false, false},
        {"brake", false, true, false, false, false, false, true},
        {"cleared while rotating", false, false, false, true, true, false, true},
        {"cleared, paused, gas", true, false, false, false, true, true, false},
        {"counter-clockwise, paused", false, false, true, false, false, true, false},
        {"unpaused, counter-clockwise", false, false, true, false, false, false, true},
    };
    for (const FirstInputStep& s : steps) {
        SCOPED_TRACE(s.what);
        touch = {};
        touch.gas = s.gas;
        touch.brake = s.brake;
        touch.ccw = s.ccw;
        touch.cw = s.cw;
        bike->SetPaused(s.paused);
        // Cleared before the frame, so a control that is still held sets the flag again in that
        // same frame, as in the row that clears while rotating. While paused the press isn't seen
        // and the flag stays false.
        if (s.clearBefore) bike->ClearFirstInput();
        Frames(1);
        EXPECT_EQ(bike->firstInput(), s.expected);
    }
}

TEST_F(BikeStatesTest, AutomaticInputsCountAsPressed) {
    Drive(3.0f);
    ASSERT_GT(bike->Speed(), 8.0f);
    // Driving has set the flag, so it is cleared to show that the automatic brake alone sets it
    // again.
    bike->ClearFirstInput();
    bike->automaticBrake = true;
    Frames(1);
    EXPECT_TRUE(bike->firstInput());
    EXPECT_TRUE(bike->controls().brake);
    Seconds(5.0f);
    EXPECT_LT(bike->Speed(), 0.3f);
    bike->automaticBrake = false;

    // Each body gets 9 m/s upwards, which keeps the bike in the air for about 1.8 s, longer than
    // the rotation below takes.
    for (Rigidbody2D* rb : bike->AllBodies())
        rb->AddForce({0.0f, 9.0f * rb->mass()}, ForceMode2D::Impulse);
    Frames(3);
    float r0 = bike->mainBody()->rotation();
    bike->automaticRotateClockwise = true;
    Seconds(0.5f);
    // Clockwise lowers the angle, by more than 40 degrees in half a second, with no button
    // pressed.
    EXPECT_LT(bike->mainBody()->rotation(), r0 - 40.0f);
    bike->automaticRotateClockwise = false;
    bike->automaticRotateCounterClockwise = true;
    Frames(1);
    EXPECT_TRUE(bike->controls().rotateCounterClockwise);
    EXPECT_FALSE(bike->controls().rotateClockwise);
}

TEST_F(BikeStatesTest, HeadAndTorsoAreTheCrashBodiesAndPartsAreTaggedAndLayered) {
    EXPECT_TRUE(bike->IsCrashBody(bike->riderHead()));
    EXPECT_TRUE(bike->IsCrashBody(bike->riderTorso()));
    for (Rigidbody2D* rb : {bike->rearWheel(), bike->frontWheel(), bike->mainBody(),
                            bike->riderPart(bike::RiderPart::LowerLeg)})
        EXPECT_FALSE(bike->IsCrashBody(rb));
    EXPECT_TRUE(bike->IsCrashCollider(bike->riderHead()->attachedColliders().front()));
    EXPECT_FALSE(bike->IsCrashCollider(bike->rearWheel()->attachedColliders().front()));
    for (Rigidbody2D* rb : {bike->mainBody(), bike->rearWheel(), bike->frontWheel()}) {
        EXPECT_EQ(rb->gameObject()->tag(), "bike");
        EXPECT_EQ(rb->gameObject()->layer(), LayerMask::kBike);
    }
    for (int p = 0; p < bike::kRiderPartCount; ++p) {
        Rigidbody2D* rb = bike->riderPart(static_cast<bike::RiderPart>(p));
        EXPECT_EQ(rb->gameObject()->tag(), "Player");
        EXPECT_EQ(rb->gameObject()->layer(), LayerMask::kPlayer);
    }
    // A body added to the bike or taken away changes this count, and with it the length of what
    // PoseBits returns.
    EXPECT_EQ(bike->AllBodies().size(), 9u);
}

TEST_F(BikeStatesTest, TheRiderLyingOnTheGroundTouchesItWithHeadAndTorso) {
    // Tipped over backwards and left there: the crash parts reach the ground.
    bike->DetachRider();
    // Pushed backwards only after the detaching, so the holds can't keep the rider in the seat.
    bike->riderTorso()->AddForce({-60.0f, 0.0f}, ForceMode2D::Impulse);
    Seconds(3.0f);
    int groundMask = LayerMask::GetMask({"Ground"});
    // Which of the two ends up on the ground depends on how the rider tumbles, so either is
    // enough.
    EXPECT_TRUE(bike->riderTorso()->IsTouchingLayers(groundMask) ||
                bike->riderHead()->IsTouchingLayers(groundMask));
    EXPECT_FALSE(bike->mainBody()->IsTouchingLayers(LayerMask::GetMask({"Player"})));
}

TEST_F(BikeStatesTest, SetupAgainRebuildsTheBikeWithTheNewTuning) {
    Ref<Rigidbody2D> oldChassis(bike->mainBody());
    bike->Setup(BikeTuning::Heavy());
    // Checked before any frame runs: Setup must destroy the old bodies at once, so pointers to
    // them taken earlier must not be used after it.
    EXPECT_FALSE(oldChassis);
    EXPECT_NEAR(bike->mainBody()->mass(), BikeTuning::Heavy().chassisMass, 1e-3f);
    // Parts left over from the first setup would raise this number.
    EXPECT_EQ(bike->transform()->childCount(), 5);  // chassis, two wheels, rider, dust
    Seconds(1.0f);
    EXPECT_FALSE(bike->InAir());
}

}  // namespace
