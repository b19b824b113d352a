// The hazards scene: its level builds (no fallback to the demo), holds every kind of piece, and
// the first stretch rides through on plain gas.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "bike/bike_physics.h"
#include "engine/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene_manager.h"
#include "engine/transform.h"
#include "game/race/controller_stick_lv19.h"
#include "game/race/keep_bike_anim.h"
#include "game/race/level.h"
#include "game/race/level_controller.h"
#include "game/race/race_scene.h"
#include "game/race/rotate.h"
#include "game/race/tnt_controller.h"
#include "game/race/trap_item.h"
#include "game/race/trigger_anim.h"
#include "game/race/trigger_dead.h"
#include "game/race/trigger_force.h"
#include "game/race/trigger_motor.h"
#include "game/race/trigger_offset.h"
#include "game/race/trigger_speed.h"
#include "game/race/trigger_zoom.h"
#include "game/race/tutorial_trigger.h"
#include "race_fixture.h"

namespace {

using flipline::ControllerSticklv19;

class HazardsScene : public race_testing::RaceTest {
  protected:
    // Registers the scenes before asking for one. The checks are EXPECT because ASSERT cannot be
    // used in a function that returns a value; callers follow up with UntilRacing.
    flipline::LevelController* Open() {
        flipline::RegisterRaceScenes();
        EXPECT_TRUE(engine::SceneManager::LoadScene(flipline::kHazardsScene));
        flipline::LevelController* race = flipline::LevelController::Instance();
        EXPECT_NE(race, nullptr);
        return race;
    }
    // Full gas to x, leaning against wheelies and nose dives as a player would; `watch` sees
    // every frame. False when it never got there.
    bool RideTo(flipline::LevelController* race, float x, const std::function<void()>& watch) {
        // Also returns true when the race ends before x, so callers must check isEndGame
        // afterwards to know that the bike arrived unhurt. The gas and the last lean stay pressed
        // on return.
        bike::BikePhysics* b = Bike(race);
        b->SetTouchInput(&touch);
        touch.gas = true;
        return RunUntil(
            [&] {
                // Brings the angle into -180..180, so a bike that has turned right round is judged
                // by its present tilt: 365 counts as 5 and 350 as -10.
                float pitch = std::remainder(b->mainBody()->rotation(), 360.0f);
                // Between -20 and 8 degrees neither lean is pressed. The band is wider on the
                // nose-down side, so the bike can follow a slope without being corrected.
                touch.cw = pitch > 8.0f;
                touch.ccw = pitch < -20.0f;
                watch();
                return BikeX(race) > x || race->isEndGame;
            },
            3000);
    }
};

// One object of the type anywhere in the scene is enough. Without arguments, each instance fits
// straight into the table of checks below.
template <class T>
bool Placed() {
    return !engine::FindObjectsOfType<T>().empty();
}

// The sticks share one component class and differ by _type, so a search by class could not tell
// which of them are there.
bool StickPlaced(ControllerSticklv19::Obj type) {
    for (auto* s : engine::FindObjectsOfType<ControllerSticklv19>())
        if (s->_type == type) return true;
    return false;
}

TEST_F(HazardsScene, BuildsItsOwnLevelWithEveryKind) {
    flipline::LevelController* race = Open();
    ASSERT_TRUE(UntilRacing(race));
    EXPECT_EQ(race->loadedLevel, flipline::kHazardsLevel) << "refused levels fall back to the demo";
    using Obj = ControllerSticklv19::Obj;
    // Pairs a name for the failure message with its check. The loop uses EXPECT, so one run
    // reports all the kinds that are absent.
    const std::pair<const char*, std::function<bool()>> kinds[] = {
        {"TutorialTrigger", Placed<flipline::TutorialTrigger>},
        {"TriggerDead", Placed<flipline::TriggerDead>},
        {"TrapItem", Placed<flipline::TrapItem>},
        {"TNTController", Placed<flipline::TNTController>},
        {"TriggerForce", Placed<flipline::TriggerForce>},
        {"TriggerMotor", Placed<flipline::TriggerMotor>},
        {"TriggerSpeed", Placed<flipline::TriggerSpeed>},
        {"TriggerOffset", Placed<flipline::TriggerOffset>},
        {"TriggerZoom", Placed<flipline::TriggerZoom>},
        {"TriggerAnim", Placed<flipline::TriggerAnim>},
        {"KeepBikeAnim", Placed<flipline::KeepBikeAnim>},
        {"Rotate", Placed<flipline::Rotate>},
        {"stick Lv19", [] { return StickPlaced(Obj::Lv19); }},
        {"stick Lv18", [] { return StickPlaced(Obj::Lv18); }},
        {"stick Lv16", [] { return StickPlaced(Obj::Lv16); }},
        {"stick Lv15", [] { return StickPlaced(Obj::Lv15); }},
    };
    for (const auto& [name, placed] : kinds)
        EXPECT_TRUE(placed()) << name;
}

TEST_F(HazardsScene, TheFirstStretchRidesThroughOnGas) {
    flipline::LevelController* race = Open();
    ASSERT_TRUE(UntilRacing(race));
    // Looked up before the ride, so their state can be watched during it and read at the end.
    auto* crate = engine::FindObjectOfType<flipline::TNTController>();
    auto* bumper = engine::FindObjectOfType<flipline::TriggerForce>();
    // Latched in the watch function, because the boost has worn off by the end of the stretch, as
    // the last check requires.
    bool boosted = false, bumped = false;
    ASSERT_TRUE(RideTo(race, 126.0f,
                       [&] {
                           boosted = boosted || Bike(race)->speedMultiplier > 1.0f;
                           bumped = bumped || bumper->isTrigger();
                       }))
        << "at x " << BikeX(race);
    EXPECT_FALSE(race->isEndGame) << "crashed at x " << BikeX(race);
    EXPECT_TRUE(boosted);
    EXPECT_TRUE(bumped);
    EXPECT_TRUE(crate->isExploded);
    EXPECT_EQ(Bike(race)->speedMultiplier, 1.0f);
}

// From the second checkpoint: slowly onto the lift, up, over the chock onto the ledge and down
// its slope.
TEST_F(HazardsScene, TheLiftTakesTheBikeUpOntoTheLedge) {
    flipline::LevelController* race = Open();
    ASSERT_TRUE(UntilRacing(race));
    // The path starts from the level's root object. The pointer is used for both the platform's
    // height and the bike's parent.
    engine::Transform* platform = race->level->gameObject()->transform()->Find("Lift/Platform");
    ASSERT_NE(platform, nullptr);
    bike::BikePhysics* b = Bike(race);
    b->SetTouchInput(&touch);
    engine::Vector3 at = b->transform()->position();
    // Puts the bike down short of the lift, 0.2 above the height it has at the start, so that it
    // settles onto the ground and does not begin inside it.
    b->transform()->setPosition({176.0f, at.y + 0.2f, 0.0f});
    // Presses the gas only below a speed of 2, which keeps the bike at a crawl so it does not
    // shoot across the platform. Being its child is not enough: the bike must also be past 184.5,
    // well onto it, before the test stops driving.
    auto onPlatform = [&] {
        touch.gas = b->Speed() < 2.0f;
        return b->transform()->parent() == platform && BikeX(race) > 184.5f;
    };
    ASSERT_TRUE(RunUntil(onPlatform, 900)) << "onto the platform, at x " << BikeX(race);
    touch.gas = false;
    // Held for the whole rise, so the bike does not roll off before the top.
    touch.brake = true;
    auto atTheTop = [&] { return platform->localPosition().y > 5.9f; };
    ASSERT_TRUE(RunUntil(atTheTop, 400));
    EXPECT_GT(b->Position().y, 5.5f) << "carried up";
    touch.brake = false;
    // Takes over the controls again and presses the gas itself; the brake has to be off by then.
    ASSERT_TRUE(RideTo(race, 232.0f, [] {})) << "at x " << BikeX(race);
    EXPECT_FALSE(race->isEndGame) << "crashed at x " << BikeX(race);
    EXPECT_NE(b->transform()->parent(), platform) << "let go when it left the lift";
}

// Stretches that plain gas rides from a checkpoint, with no crash.
struct Stretch {
    const char* what;
    float from, to;
};

void PrintTo(const Stretch& s, std::ostream* os) {
    *os << s.what;
}

// Each stretch loads the scene afresh, so a crash in one neither hides nor disturbs the other.
class HazardsSceneStretch : public HazardsScene, public ::testing::WithParamInterface<Stretch> {};

TEST_P(HazardsSceneStretch, RidesThroughOnGas) {
    flipline::LevelController* race = Open();
    ASSERT_TRUE(UntilRacing(race));
    bike::BikePhysics* b = Bike(race);
    engine::Vector3 at = b->transform()->position();
    // Moving the bike skips the pieces before this point; what they do is not part of the stretch.
    b->transform()->setPosition({GetParam().from, at.y + 0.2f, 0.0f});
    ASSERT_TRUE(RideTo(race, GetParam().to, [] {})) << "at x " << BikeX(race);
    EXPECT_FALSE(race->isEndGame) << "crashed at x " << BikeX(race);
}

INSTANTIATE_TEST_SUITE_P(Checkpoints, HazardsSceneStretch,
                         ::testing::Values(
                             // Under the raised saw, off the kicker over the spikes.
                             Stretch{"sawAndSpikes", 126.0f, 170.0f},
                             // Over the log bridge and the two half-sunk logs.
                             Stretch{"sticks", 278.0f, 324.0f}),
                         [](const auto& info) { return std::string(info.param.what); });

// The log bridge holds the bike and drops behind it; the half-sunk logs, which no trigger
// names, stay put; a respawn puts the bridge back.
TEST_F(HazardsScene, TheLogBridgeDropsBehindTheBikeUntilARespawn) {
    flipline::LevelController* race = Open();
    ASSERT_TRUE(UntilRacing(race));
    engine::Transform* level = race->level->gameObject()->transform();
    // Takes a stick by its object's name under the level root. The name must exist, since the
    // result of Find is used unchecked.
    auto stick = [&](const char* name) {
        return level->Find(name)->gameObject()->GetComponent<ControllerSticklv19>();
    };
    ControllerSticklv19* bridge = stick("DropLog");
    // Saved before the bike comes near, as the height that both the drop and the return are
    // measured from.
    engine::Vector3 bridgeAt = bridge->transform()->position();
    bike::BikePhysics* b = Bike(race);
    engine::Vector3 at = b->transform()->position();
    b->transform()->setPosition({280.0f, at.y + 0.2f, 0.0f});
    ASSERT_TRUE(RideTo(race, 300.0f, [] {})) << "at x " << BikeX(race);
    ASSERT_FALSE(race->isEndGame) << "crashed at x " << BikeX(race);
    // Gives the log time to fall at least a metre below its place. The gas is still pressed, so
    // the bike rides on meanwhile.
    Seconds(1.0f);
    EXPECT_LT(bridge->transform()->position().y, bridgeAt.y - 1.0f) << "in the pit";
    // A static body cannot fall, so the body type alone shows that these two were not let go.
    for (const char* name : {"Trunk", "SlidingLog"})
        EXPECT_EQ(stick(name)->_rigid->bodyType(), engine::RigidbodyType2D::Static) << name;

    // The crash is staged by calling the race directly; the bike itself was unhurt.
    race->OnDead({}, "test");
    Frames(30);
    race->OnRevive();
    ASSERT_TRUE(UntilRacing(race));
    // Both matter: the log must be back at its height and static again, or it would drop before
    // the next bike reached it.
    EXPECT_EQ(bridge->_rigid->bodyType(), engine::RigidbodyType2D::Static);
    EXPECT_NEAR(bridge->transform()->position().y, bridgeAt.y, 1e-4f) << "back over the pit";
}

}  // namespace
