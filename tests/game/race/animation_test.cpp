// Keyframed clips and the animated pieces they drive: clip events come once per play, an
// animated piece plays once until a respawn resets it, carries the bike and launches it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bike/bike_physics.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/transform.h"
#include "game/race/level.h"
#include "game/race/level_animator.h"
#include "game/race/level_controller.h"
#include "game/race/trigger_anim.h"
#include "hazard_fixture.h"

namespace {

using flipline::Animator;
using flipline::TriggerAnim;

// Counts the clip events it hears, by name.
class EventCounter : public engine::Behaviour, public flipline::IClipEventReceiver {
  public:
    bool OnClipEvent(const std::string& function) override {
        ++heard[function];
        return true;
    }
    // Counts add up over the whole test and are not cleared between plays. Reading a name that was
    // not heard adds it with a count of 0, so the tests can check for silence with the same
    // lookup.
    std::map<std::string, int> heard;
};

// One clip and the count it must give after a single play. The events are named by their place in
// eventTimes, so a case lists times only.
struct ClipCase {
    const char* what;
    float length;
    bool loop;
    std::vector<float> eventTimes;
    float playSeconds;
    int expectedEach;  // how often every event fires in that time
};

// Index 2 gives "E2". The clip is built and the counts are looked up through this same function,
// so the two names agree.
std::string EventName(size_t i) {
    std::string name = std::to_string(i);
    name.insert(name.begin(), 'E');
    return name;
}

// GoogleTest finds this by argument-dependent lookup and prints the case by its label instead of
// as raw bytes.
void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.what;
}

class ClipEvents : public hazard_testing::HazardTest,
                   public ::testing::WithParamInterface<ClipCase> {};

// Plays the same clip twice on one animator. The second round shows that a finished clip, or one
// stopped in mid-lap, gives its events again when it is played anew.
TEST_P(ClipEvents, FireOncePerPlayOrLap) {
    const ClipCase& c = GetParam();
    auto* g = engine::GameObject::Create("Animated");
    auto* counter = g->AddComponent<EventCounter>();
    auto* anim = g->AddComponent<Animator>();
    // With no play on waking, the two Play calls below account for every event in the counts.
    anim->playOnAwake = false;
    flipline::AnimClip clip;
    clip.name = "clip";
    clip.length = c.length;
    clip.loop = c.loop;
    for (size_t i = 0; i < c.eventTimes.size(); ++i)
        clip.events.push_back({c.eventTimes[i], EventName(i)});
    anim->clips.push_back(clip);
    Frames(1);

    // The counter runs on, so the expected count grows with the play: 1 then 2 for "once", 3 then
    // 6 for "laps".
    for (int play = 1; play <= 2; ++play) {
        ASSERT_TRUE(anim->Play("clip", 0.0f));
        // For "laps", 1.55 s is three laps of 0.5 s and 0.05 s more, short of the first event at
        // 0.1 s. For "once", 1.5 s is nearly three times the length, so an event that repeated at
        // the end would show up as an extra count.
        Seconds(c.playSeconds);
        for (size_t i = 0; i < c.eventTimes.size(); ++i)
            EXPECT_EQ(counter->heard[EventName(i)], c.expectedEach * play)
                << "event at " << c.eventTimes[i] << " after play " << play;
    }
}

// The label becomes part of the test name, so it must be unique and hold letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(
    Clips, ClipEvents,
    ::testing::Values(
        // The start, the middle and the very end, on a length that is no whole number of steps;
        // the clip is left standing well past its end.
        ClipCase{"once", 0.51f, false, {0.0f, 0.25f, 0.51f}, 1.5f, 1},
        // Three laps of a looping clip (and a bit, not reaching the fourth lap's events).
        ClipCase{"laps", 0.5f, true, {0.1f, 0.3f}, 1.55f, 3}),
    [](const auto& info) { return std::string(info.param.what); });

class AnimatorPause : public hazard_testing::HazardTest {};

// The clip runs 0.3 s, is held for 1 s and then runs 0.3 s more. The event at 0.5 s tells the
// outcomes apart: a clip that ran on while disabled would have passed it early, and one that
// restarted on enabling would stand at 0.3 s and not have reached it.
TEST_F(AnimatorPause, ADisabledAnimatorHoldsItsClip) {
    auto* g = engine::GameObject::Create("Animated");
    auto* counter = g->AddComponent<EventCounter>();
    auto* anim = g->AddComponent<Animator>();
    // No tracks, one event: the animator's own time is all that is tested.
    anim->clips.push_back({"clip", 1.0f, false, {}, {{0.5f, "Half"}}});
    // The test makes no Play call; the default clip starts by itself.
    anim->defaultClip = "clip";
    Frames(1);
    Seconds(0.3f);
    anim->setEnabled(false);
    Seconds(1.0f);
    EXPECT_EQ(counter->heard["Half"], 0);
    EXPECT_EQ(anim->currentClip(), "clip");
    anim->setEnabled(true);
    Seconds(0.3f);
    EXPECT_EQ(counter->heard["Half"], 1) << "carries on where it stopped";
}

// A lift at x = 0: a 4 m trigger, a platform that rises 3 m in 1 s, half a second after the
// bike comes in, with OnAnimEnd at the top.
std::string Lift(const std::string& fields) {
    // The extra fields are pasted straight after the delay, so they must be empty or begin with a
    // comma. From the bike's entry to OnAnimEnd takes 0.5 + 1.2 = 1.7 s, which the waits in the
    // tests are measured against. The platform's box is 0.3 high and sits 0.15 down, which puts
    // its top level with the ground. The mast has no track; its tilt is there to show that a reset
    // leaves it as it was.
    return R"({"name": "Lift", "layer": "Trigger", "components": [
        {"type": "BoxCollider2D", "size": [4, 8], "offset": [0, 4], "isTrigger": true},
        {"type": "TriggerAnim", "parentBike": "Platform", "delay": 0.5)" +
           fields + R"(},
        {"type": "Animator", "playOnAwake": false, "clips": [{"name": "up", "length": 1.2,
          "tracks": [{"target": "Platform", "property": "position",
                      "keys": [[0, [0, 0, 0]], [1, [0, 3, 0]]]}],
          "events": [{"time": 1.2, "function": "OnAnimEnd"}]}]}],
      "children": [{"name": "Platform", "layer": "Ground", "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic"},
        {"type": "BoxCollider2D", "size": [4, 0.3], "offset": [0, -0.15]}]},
        {"name": "Mast", "position": [1.8, 0, 0], "rotation": [0, 0, 10]}]})";
}

class AnimatedPiece : public hazard_testing::HazardTest {
  protected:
    // Call this before using piece, counter, platform or anim(). The counter goes on the object
    // that holds the Animator, which is where the clip's events are heard.
    TriggerAnim* MakeLift(const std::string& fields = "") {
        FlatGround();
        Build(Lift(fields));
        piece = Get<TriggerAnim>("Lift");
        counter = At("Lift")->AddComponent<EventCounter>();
        platform = At("Lift/Platform")->transform();
        return piece;
    }
    Animator* anim() const { return piece->anim.get(); }

    // These stay null in a test that builds its own pieces without MakeLift.
    TriggerAnim* piece = nullptr;
    EventCounter* counter = nullptr;
    engine::Transform* platform = nullptr;
};

// Follows one lift through the wait, the play, a second entry that must do nothing, and a reset
// that arms it again.
TEST_F(AnimatedPiece, WaitsItsDelayThenPlaysOnceUntilReset) {
    MakeLift();
    // The trigger reaches from x = -2 to 2, so a ball of radius 0.3 at -10 is well outside it.
    engine::Rigidbody2D* probe = Probe("bike", {-10.0f, 1.0f});
    Frames(2);
    EXPECT_FALSE(anim()->enabled()) << "the clip waits for the bike";
    // The level text gives the trigger no clip name, so "up" has to come from the Animator's one
    // clip.
    EXPECT_EQ(piece->defaultAnim, "up");

    MoveTo(probe, {0.0f, 1.0f});
    Frames(2);
    EXPECT_TRUE(piece->isPlay);
    Seconds(0.4f);
    EXPECT_FALSE(anim()->enabled()) << "still in its delay";
    EXPECT_EQ(platform->localPosition().y, 0.0f);
    // About 1 s after entry the clip is half a second in, with the platform on its way from 0 to
    // 3. The bound of 0.5 is loose so that a few frames either way do not matter.
    Seconds(0.6f);
    EXPECT_TRUE(anim()->enabled());
    EXPECT_GT(platform->localPosition().y, 0.5f);
    // This brings the time since entry to about 2 s, past the 1.7 s at which the end event is due.
    Seconds(1.0f);
    EXPECT_EQ(counter->heard["OnAnimEnd"], 1);
    EXPECT_FLOAT_EQ(platform->localPosition().y, 3.0f);

    // Out and in again: spent.
    MoveTo(probe, {-10.0f, 1.0f});
    // Time outside is needed for the physics to see the probe leave; without an exit the move back
    // would be no new entry.
    Frames(2);
    MoveTo(probe, {0.0f, 1.0f});
    // Longer than the 1.7 s of a full run, so a second play would have been heard by now.
    Seconds(2.5f);
    EXPECT_EQ(counter->heard["OnAnimEnd"], 1) << "played once until a reset";

    // The checks that follow run with no frame in between, so the reset has to put the pose and
    // flags back at once.
    piece->ResetTransform();
    EXPECT_FALSE(piece->isPlay);
    EXPECT_FALSE(anim()->enabled());
    EXPECT_EQ(platform->localPosition().y, 0.0f) << "the platform is back down";
    EXPECT_NEAR(At("Lift/Mast")->transform()->localEulerAngles().z, 10.0f, 1e-3f)
        << "every child keeps its own pose";
    // The probe was still inside during the reset. It has to go out and come in again to set off
    // the armed piece.
    MoveTo(probe, {-10.0f, 1.0f});
    Frames(2);
    MoveTo(probe, {0.0f, 1.0f});
    Seconds(2.5f);
    EXPECT_EQ(counter->heard["OnAnimEnd"], 2) << "armed again after the reset";
}

// The probe starts inside the trigger and stays longer than a full run; its tag is the one thing
// that keeps the lift still.
TEST_F(AnimatedPiece, TheRiderAloneDoesNotStartIt) {
    MakeLift();
    Probe("Player", {0.0f, 1.0f});
    Seconds(2.0f);
    EXPECT_FALSE(piece->isPlay);
    EXPECT_EQ(counter->heard["OnAnimEnd"], 0);
}

TEST_F(AnimatedPiece, AResetInTheDelayKeepsTheClipFromStarting) {
    MakeLift();
    Probe("bike", {0.0f, 1.0f});
    // Half of the 0.5 s delay: the piece is set off but its clip has not started. A start left
    // pending by the reset would come due during the 2 s wait below.
    Seconds(0.25f);
    ASSERT_TRUE(piece->isPlay);
    piece->ResetTransform();
    Frames(1);
    // The probe is still inside: no new enter, so nothing plays.
    Seconds(2.0f);
    EXPECT_FALSE(anim()->enabled());
    EXPECT_EQ(platform->localPosition().y, 0.0f);
    EXPECT_EQ(counter->heard["OnAnimEnd"], 0);
}

// The fields go into the lift's trigger, and launched says whether the end of the clip must throw
// the bike upwards.
struct LaunchCase {
    const char* what;
    std::string fields;
    bool launched;
};

void PrintTo(const LaunchCase& c, std::ostream* os) {
    *os << c.what;
}

class LiftRide : public AnimatedPiece, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LiftRide, CarriesTheBikeUpAndLaunchesItWhenTold) {
    MakeLift(GetParam().fields);
    // The bike is made inside the trigger, so entry comes within a few frames without any driving.
    bike::BikePhysics* bike = MakeBike(0.0f);
    ASSERT_TRUE(RunUntil([&] { return piece->isPlay; }, 5));
    EXPECT_EQ(bike->transform()->parent(), platform) << "rides as a child of the platform";
    EXPECT_EQ(piece->bikePlayer.get(), bike);
    // Taken before the delay is over, while the platform is still down.
    float startY = bike->mainBody()->position().y;
    // Stops on the frame the end event is heard, so the speed is read before gravity can take much
    // of the kick away.
    ASSERT_TRUE(RunUntil([&] { return counter->heard["OnAnimEnd"] == 1; }, 200));
    EXPECT_GT(bike->mainBody()->position().y, startY + 2.5f) << "carried up";
    float vy = bike->mainBody()->velocity().y;
    float mass = 0.0f;
    for (engine::Rigidbody2D* rb : bike->AllBodies())
        mass += rb->mass();
    // An impulse of 500 shared by the whole bike changes its speed by 500 over the total mass. The
    // main body is one of several joined bodies and need not show exactly that, so a launch counts
    // from 0.6 of it and no launch means less than 0.2.
    float kick = 500.0f / mass;
    if (GetParam().launched) {
        EXPECT_GT(vy, 0.6f * kick);
    } else {
        EXPECT_LT(vy, 0.2f * kick);
    }
}

INSTANTIATE_TEST_SUITE_P(Launch, LiftRide,
                         ::testing::Values(LaunchCase{"launch",
                                                      R"(, "addForce": true,
                                                         "forceToAdd": [0, 500])",
                                                      true},
                                           LaunchCase{"forceWithoutAddForce",
                                                      R"(, "forceToAdd": [0, 500])", false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(AnimatedPiece, TheBikeGoesBackToItsParentWhenItLeaves) {
    FlatGround();
    // A carrier that stays put: the bike rides through it.
    Build(R"({"name": "Carrier", "layer": "Trigger", "position": [6, 0, 0], "components": [
        {"type": "BoxCollider2D", "size": [4, 4], "offset": [0, 2], "isTrigger": true},
        {"type": "TriggerAnim", "parentBike": "Seat"},
        {"type": "Animator", "playOnAwake": false, "clips": [{"name": "idle", "length": 0.5,
          "tracks": [{"target": "Seat", "property": "position", "keys": [[0, [0, 0, 0]]]}]}]}],
      "children": [{"name": "Seat"}]})");
    // The bike gets a parent of its own first. Without one, being handed back and merely being let
    // go would look the same.
    auto* holder = engine::GameObject::Create("Holder");
    bike::BikePhysics* bike = MakeBike(0.0f);
    bike->transform()->SetParent(holder->transform(), true);
    engine::Transform* seat = At("Carrier/Seat")->transform();
    touch.gas = true;
    bool carried = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Latched, because by the end of the ride the bike has left the seat. The trigger
            // spans x = 4 to 8, so 12 is clear of it for the whole bike.
            carried = carried || bike->transform()->parent() == seat;
            return bike->mainBody()->position().x > 12.0f;
        },
        600));
    EXPECT_TRUE(carried);
    EXPECT_EQ(bike->transform()->parent(), holder->transform()) << "back where it was";
}

}  // namespace

namespace {

class LiftRace : public hazard_testing::HazardTest {};

// Runs the reset through a real race: the lift is caught part way up, the rider crashes, and the
// revive must leave it down and ready.
TEST_F(LiftRace, ARespawnAtTheCheckpointPutsTheLiftBackAndItPlaysAgain) {
    WriteLevel("lifted", hazard_testing::RaceLevelWith(R"(
        {"name": "Checkpoint", "piece": "checkpoint", "position": [8, 0.45, 0]},
        {"name": "Lift", "piece": "lift", "position": [20, 0, 0]})"));
    flipline::LevelController* race = StartRace("lifted");
    ASSERT_TRUE(UntilRacing(race));
    engine::Transform* lift = race->level->gameObject()->transform()->Find("Lift");
    auto* piece = lift->gameObject()->GetComponent<TriggerAnim>();
    engine::Transform* platform = lift->Find("Platform");
    touch.gas = true;
    ASSERT_TRUE(RunUntil([&] { return piece->isPlay; }, 600));
    touch.gas = false;
    // Waits until the platform is clearly off the ground, so that the later check for 0 proves it
    // was moved back.
    ASSERT_TRUE(RunUntil([&] { return platform->localPosition().y > 1.0f; }, 200));
    race->OnDead({}, "test");
    Frames(30);
    race->OnRevive();
    ASSERT_TRUE(UntilRacing(race));
    // These pointers were taken before the crash, so the test also relies on the respawn resetting
    // the pieces in place and not building the level again.
    EXPECT_FALSE(piece->isPlay);
    EXPECT_EQ(platform->localPosition().y, 0.0f);
    EXPECT_FALSE(piece->anim->enabled());

    touch.gas = true;
    ASSERT_TRUE(RunUntil([&] { return piece->isPlay; }, 600)) << "armed again";
    // A piece that kept the bike of its first play would fail here, though it had started again.
    EXPECT_EQ(piece->bikePlayer.get(), Bike(race)) << "carries the new bike";
}

}  // namespace
