// Flips and landings in a real race: the test holds the bike up in the air and turns its body
// step by step, then sets it down.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/graphics/particle_system.h"
#include "engine/math/quaternion.h"
#include "game/audio/sound_fx.h"
#include "game/race/level_effect.h"
#include "race_fixture.h"

namespace {

using flipline::LevelController;

std::shared_ptr<engine::AudioClip> Quiet(const std::string& name) {
    return engine::AudioClip::Create(name, std::vector<float>(44100 * 20, 0.0f), 1, 44100);
}

int Playing(const std::string& clip) {
    int n = 0;
    for (auto* s : engine::FindObjectsOfType<engine::AudioSource>())
        n += s->gameObject()->name() == "TempAudio - " + clip;
    return n;
}

class RaceAirTest : public race_testing::RaceTest {
  protected:
    void SetUp() override {
        RaceTest::SetUp();
        fx = engine::GameObject::Create("SoundFX")->AddComponent<flipline::SoundFX>();
        fx->landing = Quiet("landing");
        fx->flip = Quiet("flip");
        race = StartRace();
        ASSERT_TRUE(UntilRacing(race));
        Lift();
    }

    // Holds the whole bike still, high over the ground, level.
    void Lift() {
        bike::BikePhysics* b = Bike(race);
        b->SetBodiesDynamic(false);
        Pose({10.0f, 30.0f}, 0.0f);
    }
    void Pose(engine::Vector2 at, float degrees) {
        bike::BikePhysics* b = Bike(race);
        b->transform()->SetPositionAndRotation({at.x, at.y, 0.0f},
                                               engine::Quaternion::Euler(0, 0, degrees));
        for (engine::Rigidbody2D* rb : b->AllBodies()) {
            // Read the place first: setting one writes the body back into its Transform.
            engine::Vector2 p = rb->transform()->position().xy();
            rb->setPosition(p);
            rb->setRotation(degrees);
        }
    }
    // Turns the chassis through each leg in 5 degree steps, one physics step each.
    void Turn(const std::vector<float>& legs) {
        for (float leg : legs) {
            float step = leg > 0 ? 5.0f : -5.0f;
            for (int i = 0; i < static_cast<int>(std::fabs(leg) / 5.0f); ++i) {
                heading += step;
                Pose({10.0f, 30.0f}, heading);
                Frames(1);
            }
        }
    }
    // Back on the ground, upright and free.
    void Land() {
        heading = 0.0f;
        Pose({10.0f, 0.83f}, 0.0f);
        Bike(race)->SetBodiesDynamic(true);
        Frames(2);
    }

    flipline::SoundFX* fx = nullptr;
    LevelController* race = nullptr;
    float heading = 0.0f;
};

struct AirCase {
    const char* what;
    std::vector<float> legs;
    int flips;
};

class RaceFlips : public RaceAirTest, public ::testing::WithParamInterface<AirCase> {};

// Each case is the first jump of a fresh race.
TEST_P(RaceFlips, CountedFromTheTurnedBody) {
    Frames(1);  // the first step in the air measures from the stored (zero) heading
    Turn(GetParam().legs);
    EXPECT_EQ(race->flipCount, GetParam().flips) << GetParam().what;
    EXPECT_EQ(Playing("flip"), GetParam().flips);
}

INSTANTIATE_TEST_SUITE_P(Cases, RaceFlips,
                         ::testing::Values(AirCase{"200 counter-clockwise", {200}, 1},
                                           AirCase{"540 in one jump", {540}, 2},
                                           AirCase{
                                               "190, back to 0, 190 again", {190, -190, 190}, 1},
                                           AirCase{"170 one way, 350 the other", {170, -350}, 1}));

TEST_F(RaceAirTest, LandingForgetsTheTurnButKeepsTheFlips) {
    Frames(1);
    Turn({200});
    ASSERT_EQ(race->flipCount, 1);
    Land();
    EXPECT_FALSE(Bike(race)->InAir());
    EXPECT_EQ(race->flips.angle, 0.0f);
    EXPECT_EQ(race->flipCount, 1);
}

TEST_F(RaceAirTest, OnlyAJumpLongerThanASecondPlaysTheLandingSound) {
    Land();
    int before = Playing("landing");
    Lift();
    Frames(60);
    EXPECT_FLOAT_EQ(race->timeCountIntheAir, 1.0f);
    Land();
    EXPECT_EQ(Playing("landing"), before) << "exactly a second in the air";
    EXPECT_EQ(race->timeCountIntheAir, 0.0f);
    Lift();
    Frames(61);
    Land();
    EXPECT_EQ(Playing("landing"), before + 1);
}

// Dust kicks up under the wheels when the bike comes down from a jump, more from higher up;
// a hop too short to count kicks none.
TEST_F(RaceAirTest, ALandingKicksUpDustUnderTheWheelsMoreFromHigher) {
    flipline::LevelEffect* effect = engine::FindObjectOfType<flipline::LevelEffect>();
    ASSERT_NE(effect, nullptr);
    engine::ParticleSystem* dust = effect->landingDust.get();
    ASSERT_NE(dust, nullptr);
    Land();
    Seconds(1.5f);
    ASSERT_EQ(dust->particleCount(), 0);
    // Dropped from a height and let fall: the particles there once it is down.
    auto drop = [&](float height) {
        int landings = effect->landings();
        Pose({10.0f, 0.83f + height}, 0.0f);
        Bike(race)->SetBodiesDynamic(true);
        EXPECT_TRUE(RunUntil([&] { return effect->landings() > landings; }, 240)) << height;
        int count = dust->particleCount();
        for (const engine::Particle& p : dust->particles()) {
            EXPECT_NEAR(p.position.x, 10.0f, 1.6f) << "under the bike";
            EXPECT_NEAR(p.position.y, 0.0f, 0.8f) << "on the ground";
        }
        Seconds(1.5f);
        return count;
    };
    int low = drop(1.5f), high = drop(6.0f);
    EXPECT_GT(low, 0);
    EXPECT_GT(high, low) << "a harder landing throws more";
    // A hop shorter than a landing's worth of air.
    int landings = effect->landings();
    Pose({10.0f, 0.83f + 0.2f}, 0.0f);
    Seconds(1.0f);
    EXPECT_EQ(effect->landings(), landings);
    EXPECT_EQ(dust->particleCount(), 0);
}

}  // namespace
