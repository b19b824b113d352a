// The race's effects on real races: a crash throws dust and sparks where it happened, the
// finish sets off its celebration with the confetti sound, speed zones and bumpers move while
// they wait and the bumper's pad springs when it throws the bike; and none of it changes the
// race or what the game draws from its randomness.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../ui/sound_probe.h"
#include "engine/game_object.h"
#include "engine/graphics/particle_system.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "game/audio/sound_fx.h"
#include "game/race/level.h"
#include "game/race/level_effect.h"
#include "game/race/race_replay.h"
#include "game/race/trigger_force.h"
#include "race_fixture.h"

#ifndef FLIPLINE_ASSETS_DIR
#define FLIPLINE_ASSETS_DIR "assets"
#endif

namespace {

using engine::ParticleSystem;
using flipline::LevelController;

// Flat ground with a speed zone and then a bumper ahead of the finish.
const char* kZonesLevel = R"({
  "format": "flipline-level", "version": 1,
  "root": {"name": "Zones",
    "components": [{"type": "Level", "startPoint": "StartGate/Spawn", "startAnim": "StartGate"}],
    "children": [
      {"name": "Ground", "components": [{"type": "Terrain",
        "points": [[-30, 0], [0, 0], [100, 0], [200, 0], [300, 0]]}]},
      {"name": "StartGate", "piece": "start_gate"},
      {"name": "Boost", "piece": "speed_zone", "position": [16, 0, 0]},
      {"name": "Bumper", "piece": "bumper", "position": [34, 0, 0]},
      {"name": "Finish", "piece": "finish_line", "position": [90, 0, 0]}
    ]}})";

uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

class RaceEffectsTest : public race_testing::RaceTest {
  protected:
    void SetUp() override {
        RaceTest::SetUp();
        fx = engine::GameObject::Create("SoundFX")->AddComponent<flipline::SoundFX>();
        fx->confetti = screen_test::QuietClip("confetti");
        WriteLevel("zones", kZonesLevel);
    }
    static flipline::LevelEffect* Effect() {
        return engine::FindObjectOfType<flipline::LevelEffect>();
    }
    engine::Transform* Piece(LevelController* race, const std::string& path) {
        return race->level->transform()->Find(path);
    }
    ParticleSystem* System(LevelController* race, const std::string& path) {
        engine::Transform* t = Piece(race, path);
        return t ? t->gameObject()->GetComponent<ParticleSystem>() : nullptr;
    }

    flipline::SoundFX* fx = nullptr;
};

TEST_F(RaceEffectsTest, ACrashThrowsDustAndSparksWhereItHappened) {
    LevelController* race = StartRace();
    ASSERT_TRUE(UntilRacing(race));
    touch.gas = true;
    Seconds(1.0f);
    engine::Vector3 at = Bike(race)->Position();
    race->OnDead(at, "Spikes");
    Frames(2);
    flipline::LevelEffect* effect = Effect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->plays(), 1);
    for (ParticleSystem* ps : {effect->deadParticle.get(), effect->crashDust.get()}) {
        ASSERT_NE(ps, nullptr);
        SCOPED_TRACE(ps->name());
        EXPECT_GT(ps->particleCount(), 10);
        for (const engine::Particle& p : ps->particles()) {
            EXPECT_NEAR(p.position.x, at.x, 1.5f);
            EXPECT_NEAR(p.position.y, at.y, 1.5f);
        }
    }
    EXPECT_EQ(effect->deadParticle->settings.blend, engine::BlendMode::Additive) << "sparks glow";
    EXPECT_GT(effect->crashDust->settings.startSize.max,
              effect->deadParticle->settings.startSize.max)
        << "the dust billows, the sparks are specks";
}

TEST_F(RaceEffectsTest, TheFinishSetsOffConfettiOfManyColoursWithItsSound) {
    LevelController* race = StartRace();
    ASSERT_TRUE(UntilRacing(race));
    engine::Transform* celebration = Piece(race, "Finish/Celebration");
    ASSERT_NE(celebration, nullptr);
    EXPECT_FALSE(celebration->gameObject()->activeSelf()) << "nothing before the finish";
    touch.gas = true;
    ASSERT_TRUE(RunUntil([&] { return race->isEndGame; }, 1800));
    EXPECT_EQ(race->outcome, LevelController::Outcome::Finished);
    EXPECT_EQ(screen_test::Playing("confetti"), 1);
    Seconds(0.5f);
    EXPECT_TRUE(celebration->gameObject()->activeSelf());
    for (const char* burst : {"Finish/Celebration/Burst", "Finish/Celebration/Glow"})
        EXPECT_GT(System(race, burst)->particleCount(), 0) << burst;
    std::set<uint32_t> colours;
    float highest = 0.0f;
    for (const char* side :
         {"Finish/Celebration/ConfettiLeft", "Finish/Celebration/ConfettiRight"}) {
        ParticleSystem* ps = System(race, side);
        ASSERT_NE(ps, nullptr) << side;
        EXPECT_GT(ps->particleCount(), 40) << side;
        for (const engine::Particle& p : ps->particles()) {
            colours.insert(Bits(p.tint.r) ^ (Bits(p.tint.g) << 1) ^ (Bits(p.tint.b) << 2));
            highest = std::max(highest, p.position.y);
        }
    }
    EXPECT_GE(colours.size(), 5u) << "confetti of many colours";
    EXPECT_GT(highest, 3.6f + 2.0f) << "shot up over the arch";
}

// Speed zones and bumpers are never still: the chevrons pulse one after another, sparks run
// along the zone, the bumper's arrows bob; its pad squashes and springs as it throws the bike.
TEST_F(RaceEffectsTest, SpeedZonesAndBumpersMoveWhileTheyWaitAndTheBumperSprings) {
    LevelController* race = StartRace("zones");
    ASSERT_TRUE(UntilRacing(race));
    std::set<float> chevronScales, arrowHeights;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        chevronScales.insert(Piece(race, "Boost/ChevronsB")->localScale().y);
        arrowHeights.insert(Piece(race, "Bumper/Arrows")->localPosition().y);
    }
    EXPECT_GT(chevronScales.size(), 10u) << "the chevrons pulse";
    EXPECT_GT(arrowHeights.size(), 10u) << "the arrows bob";
    EXPECT_GT(System(race, "Boost/Stream")->particleCount(), 5) << "sparks run along the zone";

    auto* bumper = Piece(race, "Bumper")->gameObject()->GetComponent<flipline::TriggerForce>();
    ASSERT_NE(bumper, nullptr);
    engine::Transform* pad = Piece(race, "Bumper/Pad");
    EXPECT_EQ(pad->localScale().y, 1.0f);
    touch.gas = true;
    ASSERT_TRUE(RunUntil([&] { return bumper->isTrigger(); }, 900)) << "the bike reached it";
    float least = 1.0f, most = 1.0f;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        least = std::min(least, pad->localScale().y);
        most = std::max(most, pad->localScale().y);
    }
    EXPECT_LT(least, 0.8f) << "squashed";
    EXPECT_GT(most, 1.2f) << "and sprung";
    EXPECT_FLOAT_EQ(pad->localScale().y, 1.0f) << "then at rest";
}

// A shipped level with a bumper, a speed zone, jumps and the finish: its recorded run ends as
// recorded, the effects all played on the way, and the game's next random draw is the one it
// would have been had no race been ridden.
TEST_F(RaceEffectsTest, EffectsLeaveTheRaceAndTheGamesRandomnessAlone) {
    engine::Random::InitState(77);
    float untouched = engine::Random::value();
    flipline::Replay replay =
        flipline::LoadReplayFile(std::string(FLIPLINE_ASSETS_DIR) + "/levels/level_12.replay");
    ASSERT_TRUE(replay.hasResult);
    std::unique_ptr<flipline::ReplayInput> input;
    flipline::RaceSessionOptions o;
    o.selection = flipline::SelectionFromCatalogues(flipline::ShippedCatalogues(), 12, replay.bike,
                                                    replay.rider);
    flipline::ApplyUpgrades(replay.upgrades, o.selection.bike);
    o.maxRaceSeconds = 200.0f;
    o.makeInput = [&](const LevelController& race) {
        input = std::make_unique<flipline::ReplayInput>(replay.steps, race);
        return input.get();
    };
    engine::Random::InitState(77);
    session = std::make_unique<flipline::RaceSession>(o);
    session->Begin();
    flipline::RaceResult r = session->Run(60 * 200);
    ASSERT_EQ(r.outcome, "finished");
    EXPECT_EQ(Bits(r.time), Bits(replay.result.time));
    EXPECT_EQ(Bits(r.position.x), Bits(replay.result.position.x));
    EXPECT_GT(Effect()->landings(), 0) << "dust at the landings";
    LevelController* race = session->controller();
    EXPECT_TRUE(Piece(race, "Finish/Celebration")->gameObject()->activeSelf());
    EXPECT_EQ(engine::Random::value(), untouched);
}

}  // namespace
