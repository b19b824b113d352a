// The race camera's maths and the engine sound's pitch and loudness.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "game/audio/sound_manager.h"
#include "game/race/bc_bike_sound.h"
#include "game/race/bc_camera.h"
#include "game/race/camera_follow.h"
#include "game/race/engine_sound.h"
#include "race_fixture.h"
#include "support/runtime_fixture.h"

namespace {

using flipline::CameraFollow;
using flipline::EngineSound;

// Checks the camera and engine sound maths by stepping them by hand, then the components that use
// them in a running scene. CameraFollow works out a target offset from speed, zone values, height
// and direction of travel, and eases its current offset towards it; EngineSound eases pitch and
// volume in the same way. The tests therefore take either one step of known weight or enough steps
// to settle. The component tests must let frames pass before they read a result.
TEST(CameraFollow, SpeedFactorIsNotClamped) {
    CameraFollow c;  // speeds 0 and 13 give factors 0 and 1
    EXPECT_FLOAT_EQ(c.SpeedFactor(26.0f), 2.0f);
    EXPECT_FLOAT_EQ(c.SpeedFactor(6.5f), 0.5f);
    c.speedZoomMinMaxVelocity = {3.0f, 13.0f};
    EXPECT_FLOAT_EQ(c.SpeedFactor(0.0f), -0.3f);
}

TEST(CameraFollow, TargetOffsetAddsSpeedAndZoneTerms) {
    CameraFollow c;
    c.speedZoomOffset = {1.5f, 4.0f};
    c.offsetByItem = -1.0f;
    c.zoomByItem = 2.0f;
    engine::Vector3 t = c.TargetOffset(2.0f);  // twice the top speed doubles the speed terms
    EXPECT_FLOAT_EQ(t.x, 2.5f);
    // The resting offset is (2.5, 1, -5). Here y is 1 - 1 + 3 = 3 and z is -5 - (8 + 2) = -15:
    // zooming out makes z more negative.
    EXPECT_FLOAT_EQ(t.y, 1.0f - 1.0f + 1.5f * 2.0f);
    EXPECT_FLOAT_EQ(t.z, -5.0f - (2.0f * 4.0f + 2.0f));
}

TEST(CameraFollow, EasesAFrameTimesSixOfTheWayAndResets) {
    CameraFollow c;
    c.currentOffset = {0.0f, 0.0f, 0.0f};
    c.Step({0.0f, 0.0f}, 0.1f);  // weight 0.6
    // Starting from zero, 0.6 of the way gives x = 1.5 and z = -3.
    EXPECT_NEAR(c.currentOffset.x, 2.5f * 0.6f, 1e-5f);
    EXPECT_NEAR(c.currentOffset.z, -5.0f * 0.6f, 1e-5f);
    // The weight has to stop at 1. An unlimited weight of 6 on the remaining 1.0 would throw x out
    // to 7.5.
    c.Step({0.0f, 0.0f}, 1.0f);  // a long frame goes all the way, no further
    EXPECT_FLOAT_EQ(c.currentOffset.x, 2.5f);
    c.offsetByItem = 3.0f;
    c.zoomByItem = 1.0f;
    // Values far from rest, so that Reset is seen to put the offset back at once and not ease it.
    c.currentOffset = {9, 9, 9};
    c.Reset();
    EXPECT_EQ(c.offsetByItem, 0.0f);
    EXPECT_EQ(c.zoomByItem, 0.0f);
    EXPECT_EQ(c.currentOffset, c.offset);
}

// The lead is 1 when looking ahead to the right and -1 to the left, and it scales the sideways
// offset.
TEST(CameraFollow, LooksAheadTheWayTheBikeTravels) {
    CameraFollow c;
    for (int i = 0; i < 120; ++i)
        c.Step({-6.0f, 0.0f}, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(c.lead(), 1.0f) << "off unless a turn speed is set";

    // A fresh object, so nothing carries over from the two seconds just stepped.
    c = CameraFollow{};
    c.turnSpeed = 1.5f;
    for (int i = 0; i < 120; ++i)
        c.Step({-1.0f, 0.0f}, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(c.lead(), 1.0f) << "a slow roll back does not swing the view";
    // Half a second of fast travel to the left: the lead has begun to move but is not yet past the
    // middle.
    for (int i = 0; i < 30; ++i)
        c.Step({-6.0f, 0.0f}, 1.0f / 60.0f);
    EXPECT_GT(c.lead(), 0.0f) << "the turn is eased, not a jump";
    EXPECT_LT(c.lead(), 1.0f);
    for (int i = 0; i < 600; ++i)
        c.Step({-6.0f, 0.0f}, 1.0f / 60.0f);
    EXPECT_NEAR(c.lead(), -1.0f, 1e-3f);
    // Ten seconds on, the swing has settled and x is 2.5 times -1.
    EXPECT_NEAR(c.currentOffset.x, -c.offset.x, 1e-2f) << "ahead to the left";
}

TEST(CameraFollow, PullsBackHighAboveTheGround) {
    struct Case {
        const char* what;
        std::optional<float> height;
        float air;
    };
    // The expected value is the height above airStart, held between 0 and airMax: 5 - 2 = 3, 40 is
    // cut to 6, and 1.3 gives 0. With no ground found the full 6 applies.
    const Case cases[] = {
        {"riding on the ground", 1.3f, 0.0f},
        {"a jump", 5.0f, 3.0f},
        {"higher than the most", 40.0f, 6.0f},
        {"no ground below (a gap)", std::nullopt, 6.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CameraFollow c;
        c.airStart = 2.0f;
        c.airMax = 6.0f;
        c.airZoom = 0.5f;
        c.airDrop = 0.25f;
        c.Reset();
        c.Step({0.0f, 0.0f}, 1.0f / 60.0f, k.height);
        EXPECT_LT(c.air(), k.air + 1e-6f);
        if (k.air > 0.0f) {
            // After a single frame less than a tenth of the final value may show, or the view
            // would jerk at take-off.
            EXPECT_LT(c.air(), k.air * 0.1f) << "eased in, not at once";
        }
        for (int i = 0; i < 600; ++i)
            c.Step({0.0f, 0.0f}, 1.0f / 60.0f, k.height);
        EXPECT_NEAR(c.air(), k.air, 1e-3f);
        // For the jump, 3 units of air pull z back by 1.5 to -6.5 and lower y by 0.75 to 0.25.
        EXPECT_NEAR(c.currentOffset.z, c.offset.z - k.air * 0.5f, 1e-2f);
        EXPECT_NEAR(c.currentOffset.y, c.offset.y - k.air * 0.25f, 1e-2f);
        c.Reset();
        EXPECT_EQ(c.air(), 0.0f);
    }
}

TEST(VelocityAverage, MeanOfTheLastThirty) {
    flipline::VelocityAverage a(30);
    for (int i = 0; i < 10; ++i)
        a.Add({3.0f, 0.0f});
    EXPECT_FLOAT_EQ(a.mean().x, 3.0f) << "fewer samples at the start";
    for (int i = 0; i < 30; ++i)
        a.Add({6.0f, 0.0f});
    // If the ten samples of 3 were still counted, the mean would be 210 / 40 = 5.25.
    EXPECT_FLOAT_EQ(a.mean().x, 6.0f) << "older samples have left the window";
    EXPECT_EQ(a.count(), 30u);
}

class RaceCameraTest : public testing_support::RuntimeTest {};

TEST_F(RaceCameraTest, FollowsTheBodyFromACleanStateAndStopsWithoutOne) {
    auto* body = engine::GameObject::Create("Torso")->AddComponent<engine::Rigidbody2D>();
    // Kinematic keeps gravity from moving the body, so the expected positions are exact.
    body->setBodyType(engine::RigidbodyType2D::Kinematic);
    body->transform()->setPosition({10.0f, 4.0f, 0.0f});
    auto* cam = engine::GameObject::Create("Camera")->AddComponent<flipline::BC_Camera>();
    // Set before the target on purpose: SetTarget must clear what an earlier ride left behind.
    cam->OffsetByItem() = 2.0f;
    cam->SetTarget(body);
    EXPECT_EQ(cam->OffsetByItem(), 0.0f);
    Frames(1);
    engine::Vector3 p = cam->transform()->position();
    // The body's position plus the resting offset, reached after one frame because the camera
    // starts from rest values and need not ease in.
    EXPECT_NEAR(p.x, 12.5f, 1e-3f);
    EXPECT_NEAR(p.y, 5.0f, 1e-3f);
    EXPECT_NEAR(p.z, -5.0f, 1e-3f);
    cam->ClearTarget();
    body->transform()->setPosition({50.0f, 4.0f, 0.0f});
    Frames(3);
    EXPECT_NEAR(cam->transform()->position().x, 12.5f, 1e-3f) << "no body, no movement";
    // Tracking takes up again at the body's new place: 50 + 2.5.
    cam->SetObjectToTrack(body);
    Frames(1);
    EXPECT_NEAR(cam->transform()->position().x, 52.5f, 1e-3f);
}

TEST(EngineSound, IdlesAtHalfLoudnessAndRevsWithSpeedUnderGas) {
    EngineSound s;
    s.engineFlow = 100.0f;  // weight 1: every step lands on its target
    s.Step(false, 10.0f, 1.0f, 0.1f);
    // The speed of 10 has no effect without gas; the idle pitch is fixed.
    EXPECT_FLOAT_EQ(s.pitch, 1.2f);
    EXPECT_FLOAT_EQ(s.volume, 0.5f);
    s.Step(true, 10.0f, 1.0f, 0.1f);
    EXPECT_FLOAT_EQ(s.pitch, 10.0f * 0.05f + 2.1f);
    EXPECT_FLOAT_EQ(s.volume, 1.0f);
    EXPECT_FLOAT_EQ(s.prevPitch, s.pitch);
    // The third argument is the player's loudness, and it scales the result to zero even under
    // full gas.
    s.Step(true, 0.0f, 0.0f, 0.1f);
    EXPECT_FLOAT_EQ(s.volume, 0.0f) << "a muted player hears nothing";
}

TEST(EngineSound, GasEasesFromThePitchOfTheLastGasFrame) {
    EngineSound s;
    s.pitch = 1.0f;
    s.prevPitch = 1.0f;
    s.engineFlow = 1.0f;
    s.Step(true, 0.0f, 1.0f, 0.5f);  // half way from 1.0 to 2.1
    EXPECT_FLOAT_EQ(s.pitch, 1.55f);
    s.Step(false, 0.0f, 1.0f, 0.5f);  // half way down to idle; prevPitch stays
    EXPECT_FLOAT_EQ(s.pitch, 1.375f);
    EXPECT_FLOAT_EQ(s.prevPitch, 1.55f);
    s.Step(true, 0.0f, 1.0f, 0.5f);  // from the last gas pitch, not the idle one
    // Half way from 1.55 to 2.1. Starting from the idle pitch of 1.375 would have given 1.7375.
    EXPECT_FLOAT_EQ(s.pitch, 1.825f);
}

class BikeSoundTest : public race_testing::RaceTest {};

TEST_F(BikeSoundTest, TheRaceBikesEngineFollowsTheThrottle) {
    flipline::LevelController* race = StartRace();
    ASSERT_TRUE(UntilRacing(race));
    auto* sound = Bike(race)->GetComponent<flipline::BC_BikeSound>();
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->audioSource(), nullptr);
    // Long enough for the eased pitch and volume to settle before they are measured.
    Seconds(3.0f);
    float idle = sound->audioSource()->pitch();
    // The player's volume setting scales the engine, so the expected loudness is half of that
    // setting, not a fixed 0.5.
    EXPECT_NEAR(sound->audioSource()->volume(), flipline::SoundManager::Volume() * 0.5f, 0.05f);
    touch.gas = true;
    Seconds(3.0f);
    // Compared with the measured idle pitch, since the exact value under gas depends on the speed
    // the bike has reached.
    EXPECT_GT(sound->audioSource()->pitch(), idle + 0.5f);
    EXPECT_NEAR(sound->audioSource()->volume(), flipline::SoundManager::Volume(), 0.06f);
}

}  // namespace
