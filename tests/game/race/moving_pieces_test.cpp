// Moving pieces: level tweens (what each action does, delays, loops, rewinding), the tweened
// trigger (bike only, once per reset, carrying, launching, lifting), and the elevator piece.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bike/bike_physics.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders2d.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/race/iron_road.h"
#include "game/race/level.h"
#include "game/race/level_file.h"
#include "game/race/race_scene.h"
#include "game/race/tween_anim_trigger.h"
#include "game/race/tween_component.h"
#include "game/race/zipline_controller.h"
#include "hazard_fixture.h"

namespace {

using engine::Vector3;
using flipline::TweenAnimTrigger;
using flipline::TweenComponent;
using hazard_testing::HazardTest;

// Angles are compared as plain numbers, with no wrapping at 360, so an expected angle must be
// given as the transform reads it: 340 for a turn to -20.
void ExpectNear(Vector3 got, Vector3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

// ---- Level tweens ----

enum class Pose { Position, Euler, Scale };

// One tween and the pose it must end in. The fields are spliced in after the component's type, so
// they need no comma at either end. The end is the local value to be read, not the offset
// travelled, even where the tween is relative.
struct TweenCase {
    const char* what;
    const char* fields;  // of the Tween on an object at (2, 1, 0.5), turned 10 degrees
    Pose pose;
    Vector3 end;  // after it has run out
};

class LevelTweens : public HazardTest, public ::testing::WithParamInterface<TweenCase> {
  protected:
    // Builds Thing with this one tween and gives it a frame in the scene. Nothing plays yet,
    // unless the fields ask for autoPlay; otherwise the test has to call Play itself.
    TweenComponent* Tween(const std::string& fields) {
        Build(R"({"name": "Thing", "position": [2, 1, 0.5], "rotation": [0, 0, 10],
                  "components": [{"type": "Tween", )" +
              fields + "}]}");
        Frames(1);
        return Get<TweenComponent>("Thing");
    }
    // Reads the local pose, which is what the expected ends are written in. The object is looked
    // up anew on each call, so no pointer is kept between a test's steps.
    Vector3 Read(Pose p) const {
        engine::Transform* t = At("Thing")->transform();
        switch (p) {
            case Pose::Position:
                return t->localPosition();
            case Pose::Euler:
                return t->localEulerAngles();
            case Pose::Scale:
                return t->localScale();
        }
        // The switch covers each Pose and returns; this line gives the function a value on the
        // path the compiler still sees after it.
        return {};
    }
};

TEST_P(LevelTweens, PlayReachesTheEndAndRewindPutsTheStartBack) {
    const TweenCase& c = GetParam();
    TweenComponent* tw = Tween(c.fields);
    // The start is read from the object and not written down, so one test body serves moves, turns
    // and scales alike.
    ASSERT_NE(tw, nullptr);
    Vector3 start = Read(c.pose);
    Frames(30);
    ExpectNear(Read(c.pose), start, "nothing moves before it is played");

    tw->Play();
    // 150 frames are 2.5 s at 60 steps a second. The longest run spelled out in the cases is three
    // loops of 0.4 s, 1.2 s in all, so the tween has stopped well before the check.
    Frames(150);
    ExpectNear(Read(c.pose), c.end, c.what);
    EXPECT_FALSE(tw->isPlaying());

    // Rewind must act within the call: the pose is read with no frame in between. The ten frames
    // after it show that the tween is stopped too, and does not carry on from the start.
    tw->Rewind();
    ExpectNear(Read(c.pose), start, std::string(c.what) + ": rewound");
    Frames(10);
    ExpectNear(Read(c.pose), start, std::string(c.what) + ": stays rewound");

    // And plays the same way again.
    tw->Play();
    // The second run shows that a relative tween measures from the restored start. The offset of 4
    // from y = 1 must end at 5 again; measured from where the first run ended it would reach 9.
    Frames(150);
    ExpectNear(Read(c.pose), c.end, std::string(c.what) + ": played again");
}

// Ends are worked out from the start at (2, 1, 0.5), turned 10. Turning by 30 gives 40. Path
// offsets each count from the start, not from the point before: the last one, [3, 2], ends at (5,
// 3), where adding them up would give (7, 5). Yoyo with two loops goes 2 to 5 and back to 2;
// Incremental with three goes 2, 3, 4, 5. The cases are named by index because their descriptions
// hold spaces, which gtest does not accept in a test name.
INSTANTIATE_TEST_SUITE_P(
    Actions, LevelTweens,
    ::testing::Values(
        TweenCase{"move to a place, depth kept",
                  R"("action": "move", "to": [5, 3])",
                  Pose::Position,
                  {5, 3, 0.5f}},
        TweenCase{"move by an offset",
                  R"("action": "move", "to": [0, 4], "relative": true)",
                  Pose::Position,
                  {2, 5, 0.5f}},
        TweenCase{"move with a depth of its own",
                  R"("action": "move", "to": [2, 1, -1])",
                  Pose::Position,
                  {2, 1, -1}},
        TweenCase{"turn by an angle",
                  R"("action": "rotate", "to": [0, 0, 30], "relative": true)",
                  Pose::Euler,
                  {0, 0, 40}},
        TweenCase{"turn to an angle",
                  R"("action": "rotate", "to": [0, 0, -20])",
                  Pose::Euler,
                  {0, 0, 340}},
        TweenCase{"scale", R"("action": "scale", "to": [2, 0.5])", Pose::Scale, {2, 0.5f, 1}},
        TweenCase{"path by offsets",
                  R"("action": "path", "points": [[1, 0], [1, 2], [3, 2]], "relative": true)",
                  Pose::Position,
                  {5, 3, 0.5f}},
        TweenCase{"curved path through places",
                  R"("action": "path", "points": [[4, 4], [6, 1]], "pathType": "catmullrom")",
                  Pose::Position,
                  {6, 1, 0.5f}},
        TweenCase{"there and back is back at the start",
                  R"("action": "move", "to": [3, 0], "relative": true, "duration": 0.5,
                     "loops": 2, "loopType": "Yoyo")",
                  Pose::Position,
                  {2, 1, 0.5f}},
        TweenCase{"three steps onwards",
                  R"("action": "move", "to": [1, 0], "relative": true, "duration": 0.4,
                     "loops": 3, "loopType": "Incremental")",
                  Pose::Position,
                  {5, 1, 0.5f}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Takes over the Tween and Read helpers for plain TEST_F tests. These run without a parameter, so
// GetParam must not be called in them.
class TweenTiming : public LevelTweens {};

TEST_F(TweenTiming, TheDelayHoldsItAndTheEaseShapesIt) {
    TweenComponent* tw =
        Tween(R"("action": "move", "to": [10, 1], "duration": 1, "delay": 0.5, "ease": "Linear")");
    tw->Play();
    // 29 frames are 0.48 s, just short of the 0.5 s delay. With 31 more, 1 s has passed: half of
    // the one-second move, so x = 2 + 8 / 2 = 6. A frame moves it by 8 / 60, about 0.13, and the
    // tolerance of 0.15 allows for being one frame off.
    Frames(29);
    EXPECT_FLOAT_EQ(Read(Pose::Position).x, 2.0f) << "inside the delay";
    Frames(31);  // the delay and half the move
    EXPECT_NEAR(Read(Pose::Position).x, 6.0f, 0.15f) << "half way, straight";
    Frames(40);
    EXPECT_NEAR(Read(Pose::Position).x, 10.0f, 1e-3f);
}

TEST_F(TweenTiming, ATurnToAnAngleGoesTheShortWay) {
    Build(R"({"name": "Thing", "rotation": [0, 0, -30], "components": [
        {"type": "Tween", "action": "rotate", "to": [0, 0, 0], "ease": "Linear"}]})");
    Frames(1);
    Get<TweenComponent>("Thing")->Play();
    Frames(31);
    // The start of -30 reads as 330. Half of the short way is -15, which reads as 345; going round
    // through 180 would be at 165 by now.
    EXPECT_NEAR(Read(Pose::Euler).z, 345.0f, 1.0f) << "half way from -30 to 0, not round by 180";
    Frames(40);
    float z = Read(Pose::Euler).z;
    // At the end the angle may read as a hair above 0 or a hair below 360. Taking the smaller of z
    // and 360 - z measures the distance to 0 from either side.
    EXPECT_NEAR(std::min(z, 360.0f - z), 0.0f, 1e-3f);
}

TEST_F(TweenTiming, AutoPlayStartsByItselfAndLoopsForEver) {
    TweenComponent* tw = Tween(
        R"("action": "rotate", "to": [0, 0, 360], "relative": true, "duration": 1, "loops": -1,
           "ease": "Linear", "autoPlay": true)");
    // 300 frames are 5 s, or five turns of one second. plays() must still be 1, so it counts
    // starts and not loops; the trigger tests rely on that to tell how often a tween was set off.
    Frames(300);
    EXPECT_TRUE(tw->isPlaying()) << "still turning after five turns";
    EXPECT_EQ(tw->plays(), 1);
}

TEST_F(TweenTiming, RewoundInsideItsDelayItNeverMoves) {
    TweenComponent* tw = Tween(R"("action": "move", "to": [9, 9], "delay": 1)");
    tw->Play();
    // Half of the one-second delay passes before the rewind. The 120 frames after it run far
    // beyond the moment the move was due, so a wait left pending would show as movement.
    Frames(30);
    tw->Rewind();
    Frames(120);
    ExpectNear(Read(Pose::Position), {2, 1, 0.5f}, "the delay was not carried on");
}

// ---- The tweened trigger ----

// A zone 4 m wide and 4 m high at x = 10 whose child "Arm" swings up when the bike comes in.
constexpr const char* kZone = R"({"name": "Zone", "layer": "Trigger", "position": [10, 0, 0],
  "components": [{"type": "BoxCollider2D", "size": [4, 4], "offset": [0, 2], "isTrigger": true},
                 {"type": "TweenAnimTrigger" FIELDS}],
  "children": [{"name": "Arm", "components": [
    {"type": "Tween", "action": "rotate", "to": [0, 0, 90], "relative": true, "duration": 0.5}]},
    {"name": "Far", "children": [{"name": "Weight", "position": [0, 3, 0], "components": [
      {"type": "Tween", "action": "move", "to": [0, -2], "relative": true, "duration": 0.5}]}]}]})";

// Puts extra fields into the trigger of kZone. The 7 characters replaced are FIELDS with the space
// before it; the comma is added here, and left out when there is nothing to add, so the JSON stays
// valid both ways. Callers pass fields without a leading comma.
std::string ZoneWith(const std::string& fields) {
    std::string s = kZone;
    s.replace(s.find(" FIELDS"), 7, fields.empty() ? "" : ", " + fields);
    return s;
}

class TweenTrigger : public HazardTest {
  protected:
    // The frame after building lets the zone's components start before a test moves anything into
    // it. The path "Zone" is looked up under the root that Build has just stored.
    TweenAnimTrigger* Zone(const std::string& fields = "") {
        FlatGround();
        Build(ZoneWith(fields));
        Frames(1);
        return Get<TweenAnimTrigger>("Zone");
    }
    float ArmAngle() const { return At("Zone/Arm")->transform()->localEulerAngles().z; }
    TweenComponent* Arm() const { return Get<TweenComponent>("Zone/Arm"); }
    // The zone spans x = 8 to 12, so 10 is its middle and 20 well outside. Two frames at each
    // place let the physics notice the ball entering and then leaving. The ball must be outside
    // before the call, or no entry takes place.
    void PassThrough(engine::Rigidbody2D* probe) {
        MoveTo(probe, {10.0f, 1.0f});
        Frames(2);
        MoveTo(probe, {20.0f, 1.0f});
        Frames(2);
    }
};

TEST_F(TweenTrigger, FiresOncePerResetHoweverOftenTheBikePasses) {
    TweenAnimTrigger* zone = Zone();
    // Arm is a direct child and Weight sits one level further down, under Far, so 2 means that the
    // search for tweens goes below the first level.
    ASSERT_EQ(zone->animManager.size(), 2u) << "its own children and deeper ones";
    engine::Rigidbody2D* bike = Probe("bike", {0.0f, 1.0f});
    Frames(1);
    PassThrough(bike);
    EXPECT_TRUE(zone->isActive);
    // 40 frames are 0.67 s, enough for both half-second tweens. Weight starts at y = 3 and moves
    // by -2, so it ends at 1.
    Frames(40);
    EXPECT_NEAR(ArmAngle(), 90.0f, 1e-3f);
    EXPECT_NEAR(At("Zone/Far/Weight")->transform()->localPosition().y, 1.0f, 1e-3f);

    // Each pass begins with the ball put back outside the zone, so that it really enters again.
    // What keeps the tweens from playing is the trigger's isActive state, not a missing contact.
    for (int pass = 0; pass < 3; ++pass) {
        MoveTo(bike, {0.0f, 1.0f});
        Frames(2);
        PassThrough(bike);
    }
    EXPECT_EQ(Arm()->plays(), 1) << "later passes before a reset do nothing";
    EXPECT_NEAR(ArmAngle(), 90.0f, 1e-3f);

    // The reset does two things at once: it arms the trigger again and rewinds both tweens. The
    // poses are checked with no frame in between, then again after 40, so that a tween still
    // running would be caught.
    zone->ResetAnim();
    EXPECT_FALSE(zone->isActive);
    EXPECT_NEAR(ArmAngle(), 0.0f, 1e-3f) << "rewound";
    EXPECT_NEAR(At("Zone/Far/Weight")->transform()->localPosition().y, 3.0f, 1e-3f);
    Frames(40);
    EXPECT_NEAR(ArmAngle(), 0.0f, 1e-3f) << "and stays until the bike comes";

    MoveTo(bike, {0.0f, 1.0f});
    Frames(2);
    PassThrough(bike);
    Frames(40);
    EXPECT_EQ(Arm()->plays(), 2);
    EXPECT_NEAR(ArmAngle(), 90.0f, 1e-3f) << "fires again after the reset";
}

TEST_F(TweenTrigger, OnlyTheBikeSetsItOff) {
    TweenAnimTrigger* zone = Zone();
    for (const char* tag : {"Player", "Untagged"}) {
        engine::Rigidbody2D* p = Probe(tag, {0.0f, 1.0f});
        Frames(1);
        PassThrough(p);
        EXPECT_FALSE(zone->isActive) << tag;
        // Takes this probe out of the way, so that the next tag is tried with nothing else near
        // the zone.
        MoveTo(p, {-20.0f, 1.0f});
    }
    EXPECT_EQ(Arm()->plays(), 0);
}

TEST_F(TweenTrigger, TheUpdateModeIsTheTriggers) {
    TweenAnimTrigger* zone = Zone(R"("updateType": "Normal")");
    ASSERT_EQ(zone->animManager.size(), 2u);
    // Neither tween sets an updateType of its own in kZone, so the Normal found here has come from
    // the trigger.
    for (auto& tw : zone->animManager)
        EXPECT_EQ(tw->updateType, engine::TweenUpdate::Normal);
}

// A real bike (chassis and two wheels, all tagged "bike") in the zone and out again.
class TweenTriggerBike : public TweenTrigger {
  protected:
    // The bike is made at x = 0, outside the zone, and then set down inside it at 9, so the
    // trigger sees it enter. Its height is kept, which leaves the wheels on the ground.
    bike::BikePhysics* BikeIn(TweenAnimTrigger*) {
        bike::BikePhysics* b = MakeBike(0.0f);
        Frames(2);
        b->transform()->setPosition({9.0f, b->transform()->position().y, 0.0f});
        Frames(2);
        return b;
    }
    static float ChassisVy(bike::BikePhysics* b) { return b->mainBody()->velocity().y; }
};

TEST_F(TweenTriggerBike, CarriesTheBikeWhileInsideAndLaunchesItOncePerPass) {
    TweenAnimTrigger* zone = Zone(R"("attachedPlayer": true, "parentAttached": "Arm",
        "forceWhenExit": true, "addForce": true, "forceToAdd": [0, 400])");
    engine::Transform* arm = At("Zone/Arm")->transform();
    bike::BikePhysics* b = BikeIn(zone);
    ASSERT_TRUE(zone->isActive);
    EXPECT_EQ(b->transform()->parent(), arm) << "carried by the moving part";
    EXPECT_EQ(zone->bikePlayer.get(), b);

    // Out to the right: each of its three colliders leaves, one launch.
    b->transform()->setPosition({16.0f, b->transform()->position().y, 0.0f});
    // The velocity is set to zero before each frame and the loop stops as soon as the bike is
    // released, so what is read afterwards comes from the frame of the launch. Three tries leave
    // room for the chassis and wheels leaving on different steps.
    for (int i = 0; i < 3 && b->transform()->parent(); ++i) {
        b->mainBody()->setVelocity({});
        Frames(1);
    }
    EXPECT_EQ(b->transform()->parent(), nullptr) << "put back where it was";
    float vy = ChassisVy(b);
    // The force acts as one impulse, so it changes the chassis' speed by force over mass. The
    // range from 0.7 to 1.3 leaves room for what gravity and the joints to the wheels do in that
    // frame, while a second launch would double the speed and fall outside it.
    float once = 400.0f / b->mainBody()->mass();
    EXPECT_GT(vy, once * 0.7f) << "launched";
    EXPECT_LT(vy, once * 1.3f) << "once, not once per collider";
}

TEST_F(TweenTriggerBike, OnAnimEndLaunchesOnlyWithAddForce) {
    for (bool add : {false, true}) {
        TweenAnimTrigger* zone =
            Zone(std::string(R"("forceToAdd": [0, 400], "addForce": )") + (add ? "true" : "false"));
        bike::BikePhysics* b = BikeIn(zone);
        b->mainBody()->setVelocity({});
        // The event is accepted with or without addForce; the flag decides just whether a push
        // follows. An event the trigger does not know returns false, which lets the caller tell
        // the two apart.
        ASSERT_TRUE(zone->OnClipEvent("OnAnimEnd"));
        EXPECT_EQ(ChassisVy(b) > 1.0f, add) << "addForce " << add;
        EXPECT_FALSE(zone->OnClipEvent("Explode"));
        // Zone and bike both go, and a frame passes, before the next round builds its own; a bike
        // left in the zone would meet the new trigger as well.
        engine::Object::Destroy(root_);
        engine::Object::Destroy(b->gameObject());
        Frames(1);
    }
}

// With forceContinue the bike is lifted once per step while inside, by (f + 29.81) x the
// chassis' mass: the whole bike's momentum shows it exactly, as the joints only pass it on.
TEST_F(TweenTriggerBike, LiftsTheBikeOnceAStepWhileInside) {
    TweenAnimTrigger* zone = Zone(R"("forceContinue": true, "forceContinueAdd": 70.19)");
    // Stretches the zone to reach from y = -28 to 32. The bike can then hang at y = 20, inside the
    // trigger but clear of the ground, whose push would otherwise enter the sum of momentum.
    At("Zone")->GetComponent<engine::BoxCollider2D>()->setSize({4.0f, 60.0f});
    bike::BikePhysics* b = MakeBike(0.0f);
    Frames(2);
    b->transform()->setPosition({10.0f, 20.0f, 0.0f});
    Frames(2);
    ASSERT_TRUE(zone->isActive);
    auto momentum = [b] {
        float p = 0.0f;
        for (engine::Rigidbody2D* rb : b->AllBodies())
            p += rb->mass() * rb->velocity().y;
        return p;
    };
    float mass = 0.0f;
    for (engine::Rigidbody2D* rb : b->AllBodies())
        mass += rb->mass();
    float before = momentum();
    const int steps = 10;
    Frames(steps);
    float dt = engine::Time::fixedDeltaTime();
    float lift = 100.0f * b->mainBody()->mass();
    // 70.19 + 29.81 makes 100, so the lift is 100 times the chassis' mass, while gravity pulls on
    // the mass of the whole bike. Force times ten steps of dt gives the change in momentum. A lift
    // applied once per collider would come to three times as much, far beyond the 10 percent
    // allowed.
    float expected = (lift - 9.81f * mass) * dt * steps;
    EXPECT_NEAR(momentum() - before, expected, std::abs(lift * dt * steps) * 0.1f);
}

// ---- The elevator piece ----

TEST_F(TweenTriggerBike, TheElevatorCarriesTheBikeUpTheCliffAndComesDownOnReset) {
    FlatGround();
    Build(R"({"name": "Lift", "piece": "elevator", "position": [10, 0, 0]})");
    bike::BikePhysics* b = MakeBike(6.0f);
    Frames(2);
    engine::Transform* car = At("Lift/Car")->transform();
    // The height is read before the bike arrives, as the rise and the return after the reset are
    // both measured from it.
    float deckY = car->position().y;
    touch.gas = true;
    // Being parented to the car is the sign that the trigger has taken the bike. The wait ends on
    // that and not after a fixed time, so the brakes go on while the bike is on the deck.
    ASSERT_TRUE(RunUntil([&] { return b->transform()->parent() == car; }, 300))
        << "the bike rolls onto the deck";
    touch.gas = false;
    touch.brake = true;
    // Four seconds with the brake held: the car has to finish its rise of 4.5 m and the bike must
    // not roll off meanwhile.
    Frames(240);
    EXPECT_NEAR(car->position().y, deckY + 4.5f, 1e-3f) << "up at the cliff top";
    EXPECT_GT(b->Position().y, 4.5f) << "with the bike on it";
    touch.brake = false;
    touch.gas = true;
    ASSERT_TRUE(RunUntil([&] { return b->Position().x > 14.0f; }, 300)) << "rides off";
    EXPECT_EQ(b->transform()->parent(), nullptr);
    EXPECT_GT(b->Position().y, 4.4f) << "onto the cliff top";

    // The car is back with no frame in between, as Rewind acts within the call.
    Get<TweenAnimTrigger>("Lift")->ResetAnim();
    EXPECT_NEAR(car->position().y, deckY, 1e-3f);
}

}  // namespace

// ---- Falling rails ----

namespace {

using flipline::IronRoad;

class FallingRails : public HazardTest {
  protected:
    // The placement text goes in right after the position, so it has to begin with its own comma,
    // as in the test that sets the IronRoad fields; left empty, it adds nothing.
    IronRoad* Rails(const std::string& placement = "") {
        Build(R"({"name": "Bridge", "piece": "falling_rails", "position": [20, 5, 0])" + placement +
              "}");
        Frames(1);
        return Get<IronRoad>("Bridge");
    }
    std::vector<engine::Vector3> Places(IronRoad* road) const {
        std::vector<engine::Vector3> out;
        for (auto& s : road->_roadIron)
            out.push_back(s->position());
        return out;
    }
    // The probe is first put at x = 15, off the bridge, and left there for two frames, so that the
    // move to 20.5 counts as entering even if it stood on the rails before.
    void RideOn(engine::Rigidbody2D* probe) {
        MoveTo(probe, {15.0f, 6.0f});
        Frames(2);
        MoveTo(probe, {20.5f, 6.0f});
        Frames(2);
    }
};

TEST_F(FallingRails, TheBikeDropsThemAndAResetPutsThemBackToFallAgain) {
    IronRoad* road = Rails();
    ASSERT_EQ(road->_roadIron.size(), 4u);
    ASSERT_EQ(road->_rigid.size(), 4u);
    std::vector<engine::Vector3> rest = Places(road);
    engine::Rigidbody2D* bike = Probe("bike", {15.0f, 6.0f});
    Frames(30);
    // The places are compared exactly, with no tolerance: the segments are static until the bike
    // comes, so the physics must not move them at all.
    EXPECT_EQ(Places(road), rest) << "they hold until the bike comes";

    // The second life shows that a reset leaves nothing behind: the trigger fires again, the
    // bodies turn dynamic again, and the places compared are still those from before the first
    // fall.
    for (int life = 0; life < 2; ++life) {
        RideOn(bike);
        ASSERT_TRUE(road->isActive) << "life " << life;
        for (auto& rb : road->_rigid)
            EXPECT_EQ(rb->bodyType(), engine::RigidbodyType2D::Dynamic);
        // 45 frames are 0.75 s, in which a body falling freely drops about 2.8 m. Asking for 1 m
        // leaves room for segments that are slowed on the way.
        Frames(45);
        std::vector<engine::Vector3> now = Places(road);
        for (size_t i = 0; i < rest.size(); ++i)
            EXPECT_LT(now[i].y, rest[i].y - 1.0f) << "segment " << i << " fell, life " << life;

        // The reset has to make the bodies static again as well as move them back. The 30 frames
        // that follow would show a segment that was put back but is still free to fall.
        road->ResetObj();
        EXPECT_FALSE(road->isActive);
        for (auto& rb : road->_rigid)
            EXPECT_EQ(rb->bodyType(), engine::RigidbodyType2D::Static);
        Frames(30);
        now = Places(road);
        for (size_t i = 0; i < rest.size(); ++i) {
            EXPECT_LT((now[i] - rest[i]).magnitude(), 1e-4f) << "segment " << i << " back";
            EXPECT_NEAR(road->_roadIron[i]->localEulerAngles().z, 0.0f, 1e-3f);
        }
        // Without this the bike would stay on the bridge while the rails are armed again.
        MoveTo(bike, {15.0f, 6.0f});
        Frames(2);
    }
}

TEST_F(FallingRails, TheRiderAloneDoesNotDropThem) {
    IronRoad* road = Rails();
    RideOn(Probe("Player", {15.0f, 6.0f}));
    EXPECT_FALSE(road->isActive);
}

TEST_F(FallingRails, TheFirstSegmentKeepsItsOwnTurnTheOthersComeBackStraight) {
    Build(R"({"name": "Road", "layer": "Trigger", "components": [
        {"type": "BoxCollider2D", "isTrigger": true},
        {"type": "IronRoad", "roadIron": ["A", "B"], "rigid": ["A", "B"]}],
      "children": [
        {"name": "A", "position": [2, 5, 0], "rotation": [0, 0, 12], "components": [
          {"type": "Rigidbody2D", "bodyType": "Static"}, {"type": "BoxCollider2D", "size": [2, 0.3]}]},
        {"name": "B", "position": [5, 5, 0], "rotation": [0, 0, -8], "components": [
          {"type": "Rigidbody2D", "bodyType": "Static"}, {"type": "BoxCollider2D", "size": [2, 0.3]}]}]})");
    Frames(1);
    auto* road = Get<IronRoad>("Road");
    // _localRotate holds the turn of the first segment, and the reset gives it back to that one
    // alone. B was built at -8 and still returns to 0, while both get back their own places. A
    // level that needs a lasting tilt on later segments cannot get it from their rotation.
    EXPECT_NEAR(road->_localRotate.z, 12.0f, 1e-3f);
    // Called directly, with no bike in the scene, so the check rests on the drop and the reset and
    // not on the trigger.
    road->ActiveIronRoad();
    Frames(40);
    road->ResetObj();
    EXPECT_NEAR(At("Road/A")->transform()->localEulerAngles().z, 12.0f, 1e-3f);
    EXPECT_NEAR(At("Road/B")->transform()->localEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_LT((At("Road/B")->transform()->localPosition() - Vector3{5, 5, 0}).magnitude(), 1e-4f);
}

TEST_F(FallingRails, ATweenedPieceCanDropThem) {
    Build(R"({"name": "Bridge", "piece": "falling_rails", "position": [20, 5, 0]},
             {"name": "Switch", "layer": "Trigger", "position": [0, 0, 0], "components": [
               {"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true},
               {"type": "TweenAnimTrigger", "ironRoad": "../Bridge"}]})");
    Frames(1);
    auto* road = Get<IronRoad>("Bridge");
    engine::Rigidbody2D* bike = Probe("bike", {-5.0f, 0.0f});
    Frames(1);
    // The bike enters the Switch at x = 0 and never comes near the bridge at 20, so the rails can
    // have been set free by the TweenAnimTrigger alone. Its ironRoad path starts from the Switch
    // itself, which is why it climbs one level first.
    MoveTo(bike, {0.0f, 0.0f});
    Frames(2);
    EXPECT_TRUE(Get<TweenAnimTrigger>("Switch")->isActive);
    EXPECT_FALSE(road->isActive) << "set going from outside, its own trigger is still armed";
    // The bodies are free although isActive is false, so isActive tells whether the road's own
    // trigger has fired, not whether the rails are falling.
    EXPECT_EQ(road->_rigid[0]->bodyType(), engine::RigidbodyType2D::Dynamic);
}

TEST_F(FallingRails, AttachedTheBikeRidesDownWithThemUntilTheRespawn) {
    FlatGround();
    IronRoad* road = Rails(R"(, "set": {"IronRoad": {"attachedPlayer": true,
                                                      "parentAttached": "Rails/R1"}})");
    bike::BikePhysics* b = MakeBike(0.0f);
    Frames(2);
    // Set down just above the rails and past their near end, the bike enters the trigger and is
    // parented to R1, which is the first entry of _roadIron.
    b->transform()->setPosition({20.8f, 6.0f, 0.0f});
    Frames(2);
    ASSERT_TRUE(road->isActive);
    EXPECT_EQ(b->transform()->parent(), road->_roadIron[0].get());
    // Moved 20 m away, far outside the trigger, the bike keeps its parent. This is where the rails
    // differ from a TweenAnimTrigger, which hands the bike back when it leaves.
    b->transform()->setPosition({40.0f, 6.0f, 0.0f});
    Frames(5);
    EXPECT_EQ(b->transform()->parent(), road->_roadIron[0].get()) << "the rails never let go";
}

// ---- A respawn at a checkpoint before them ----

TEST_F(FallingRails, AfterARespawnAtTheCheckpointTheyAreBackAndActAgain) {
    // The pieces are lined up in riding order: the checkpoint at 8, the gate at 16, the rails at
    // 26. The bike thus saves its place first and then sets off both pieces, so a respawn at 8 has
    // to put both of them back.
    WriteLevel("moving", hazard_testing::RaceLevelWith(R"(
        {"name": "Checkpoint", "piece": "checkpoint", "position": [8, 0.45, 0]},
        {"name": "Gate", "layer": "Trigger", "position": [16, 0, 0], "components": [
          {"type": "BoxCollider2D", "size": [2, 4], "offset": [0, 2], "isTrigger": true},
          {"type": "TweenAnimTrigger"}],
         "children": [{"name": "Bar", "position": [0, 3, 2], "components": [
           {"type": "Tween", "action": "rotate", "to": [0, 0, 80], "relative": true,
            "duration": 0.4}]}]},
        {"name": "Bridge", "piece": "falling_rails", "position": [26, 0, 0]})"));
    flipline::LevelController* race = StartRace("moving");
    ASSERT_TRUE(UntilRacing(race));
    engine::Transform* level = race->level->gameObject()->transform();
    auto* road = level->Find("Bridge")->gameObject()->GetComponent<IronRoad>();
    auto* gate = level->Find("Gate")->gameObject()->GetComponent<TweenAnimTrigger>();
    auto* bar = level->Find("Gate/Bar")->gameObject()->GetComponent<TweenComponent>();
    std::vector<engine::Vector3> rest = Places(road);

    for (int life = 0; life < 2; ++life) {
        touch.gas = true;
        ASSERT_TRUE(RunUntil([&] { return road->isActive; }, 900)) << "life " << life;
        EXPECT_TRUE(race->haveNewSavePoint);
        EXPECT_TRUE(gate->isActive);
        // plays() is not cleared by a respawn, so the count grows by one with each life: 1 after
        // the first, 2 after the second. A higher number would mean that the gate fired twice in
        // one life.
        EXPECT_EQ(bar->plays(), life + 1) << "the gate opened once in this life";
        Frames(30);
        EXPECT_LT(road->_roadIron[3]->position().y, rest[3].y - 0.3f) << "falling";
        // The gas is let go before the crash, so that the bike does not ride off while the state
        // after the respawn is being checked.
        touch.gas = false;
        // Goes through the race's own crash and revive calls and resets no piece by hand, so it
        // checks that the respawn reaches the pieces. UntilRacing then waits until the bike is in
        // play again.
        race->OnDead({}, "test");
        Frames(30);
        race->OnRevive();
        ASSERT_TRUE(UntilRacing(race));
        // 16 is where the gate stands; a bike revived beyond it could not set it off in the second
        // life.
        EXPECT_LT(BikeX(race), 16.0f) << "back at the checkpoint";
        EXPECT_FALSE(road->isActive);
        EXPECT_FALSE(gate->isActive);
        EXPECT_NEAR(level->Find("Gate/Bar")->localEulerAngles().z, 0.0f, 1e-3f);
        std::vector<engine::Vector3> now = Places(road);
        for (size_t i = 0; i < rest.size(); ++i)
            EXPECT_LT((now[i] - rest[i]).magnitude(), 1e-4f) << "segment " << i;
    }
}

}  // namespace

// ---- The zipline ----

namespace {

using flipline::ZiplineController;

class Zipline : public HazardTest {
  protected:
    ZiplineController* Line() {
        FlatGround();
        Build(R"({"name": "Line", "piece": "zipline", "position": [0, 0, 0]})");
        Frames(1);
        return Get<ZiplineController>("Line");
    }
    // A ball dropped onto the middle of the rope: where it is a second later.
    float DropBall() {
        // The ball falls from 4.5 m at the rope's middle. With its radius of 0.2 it rests at about
        // 3.2 on the rope and at 0.2 on the ground, so its height tells whether the rope holds. It
        // would need about 0.94 s to reach the ground, just inside the 60 frames. It is destroyed
        // afterwards, so that the next ball does not land on it.
        auto* g = engine::GameObject::Create("Ball");
        g->transform()->setPosition({10.0f, 4.5f, 0.0f});
        g->AddComponent<engine::Rigidbody2D>()->setMass(5.0f);
        g->AddComponent<engine::CircleCollider2D>()->setRadius(0.2f);
        Frames(60);
        float y = g->transform()->position().y;
        engine::Object::Destroy(g);
        Frames(1);
        return y;
    }
    // Four things have to change together: ridable, the rope's layer and the two objects _left and
    // _right, which show while the rope is not strung. Checking them in one place catches a change
    // that switches some and forgets the others.
    void ExpectStrung(ZiplineController* z, bool strung, const std::string& when) {
        EXPECT_EQ(z->ridable(), strung) << when;
        EXPECT_EQ(z->Zipline->layer(),
                  strung ? engine::LayerMask::kGround : engine::LayerMask::kDefault)
            << when;
        EXPECT_EQ(z->_left->activeSelf(), !strung) << when;
        EXPECT_EQ(z->_right->activeSelf(), !strung) << when;
    }
};

TEST_F(Zipline, RidingUpTheRampStringsTheRopeAndARespawnTakesItDown) {
    ZiplineController* z = Line();
    ASSERT_TRUE(z->Zipline && z->_left && z->_right);
    ExpectStrung(z, false, "at the start");
    EXPECT_LT(DropBall(), 1.0f) << "a rope that is not strung holds nothing";

    engine::Rigidbody2D* bike = Probe("bike", {-12.0f, 1.0f});
    Frames(1);
    MoveTo(bike, {-7.0f, 1.0f});
    // Ten frames in, the rope is on its way but must not count as strung yet; 30 frames later it
    // must. Becoming solid is tied to the end of the flight and not to the bike's arrival.
    Frames(10);
    ExpectStrung(z, false, "while the rope flies across");
    Frames(30);
    ExpectStrung(z, true, "once it is across");
    EXPECT_NEAR(At("Line/Rope")->transform()->localScale().x, 1.0f, 1e-4f);
    // The bike goes back to its starting place, so that its later move to -7 is a new entry.
    MoveTo(bike, {-12.0f, 1.0f});
    EXPECT_NEAR(DropBall(), 3.2f, 0.25f) << "it rests on the rope";

    // The reset is called on the level and not on the zipline, which checks that the level passes
    // it on to its pieces. The rope's scale shrinking back from 1 to 0.04 shows that its tween was
    // rewound too.
    At("Line")
        ->transform()
        ->parent()
        ->gameObject()
        ->GetComponent<flipline::Level>()
        ->ResetAnimation();
    ExpectStrung(z, false, "after the level's reset");
    EXPECT_NEAR(At("Line/Rope")->transform()->localScale().x, 0.04f, 1e-4f) << "rewound";
    EXPECT_LT(DropBall(), 1.0f);

    MoveTo(bike, {-7.0f, 1.0f});
    Frames(40);
    ExpectStrung(z, true, "strung again on the next pass");
}

TEST_F(Zipline, HideObjIsItsClipEvent) {
    ZiplineController* z = Line();
    EXPECT_FALSE(z->OnClipEvent("Explode"));
    ExpectStrung(z, false, "another event");
    // The event alone strings the rope, with no bike and no flight before it, so whatever sends
    // HideObj decides when the rope becomes solid.
    EXPECT_TRUE(z->OnClipEvent("HideObj"));
    ExpectStrung(z, true, "HideObj");
    z->ResetZipline();
    ExpectStrung(z, false, "reset");
}

TEST_F(Zipline, ARopeThatStartsAsGroundIsSolid) {
    Build(R"({"name": "Line", "components": [
        {"type": "ZiplineController", "zipline": "Rope"}],
      "children": [{"name": "Rope", "layer": "Ground", "position": [10, 3, 0], "components": [
        {"type": "BoxCollider2D", "size": [20, 0.2]}]}]})");
    Frames(1);
    // Here the layer in the level's data decides: a rope built on Ground can be ridden from the
    // first frame, with no trigger or clip. Its middle is at 3 and it is 0.2 thick, so the ball
    // rests at 3.1 + 0.2 = 3.3.
    EXPECT_TRUE(Get<ZiplineController>("Line")->ridable());
    EXPECT_NEAR(DropBall(), 3.3f, 0.25f);
}

// ---- Bad data ----

struct BadMovingPiece {
    // The object's path is not part of a case, because each child here is called Thing and is
    // looked for as Pieces/Thing.
    const char* what;
    const char* child;
    const char* message;
};

class RefusedMovingPieces : public HazardTest,
                            public ::testing::WithParamInterface<BadMovingPiece> {};

TEST_P(RefusedMovingPieces, NameTheFileTheObjectAndTheField) {
    hazard_testing::ExpectRefused(GetParam().child, GetParam().what, "Pieces/Thing",
                                  GetParam().message);
}

// Tweens that name no action are moves, so a child with just "to" is complete apart from the fault
// added to it. A loops value of 0 is refused although -1 is allowed and means endless, as the
// autoPlay test uses it. Where "." is given as a path it names Thing itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedMovingPieces,
    ::testing::Values(
        BadMovingPiece{"move without an end",
                       R"({"name": "Thing", "components": [{"type": "Tween", "action": "move"}]})",
                       "'to' is missing"},
        BadMovingPiece{"path without points",
                       R"({"name": "Thing", "components": [{"type": "Tween", "action": "path"}]})",
                       "'points' must list the path's points"},
        BadMovingPiece{"path with a bad point", R"({"name": "Thing", "components": [
            {"type": "Tween", "action": "path", "points": [[1, 2], [3]]}]})",
                       "'points' must be points"},
        BadMovingPiece{"points on a move", R"({"name": "Thing", "components": [
            {"type": "Tween", "to": [1, 1], "points": [[1, 2]]}]})",
                       "'points' is only for a path"},
        BadMovingPiece{"no time to move", R"({"name": "Thing", "components": [
            {"type": "Tween", "to": [1, 1], "duration": 0}]})",
                       "'duration' must be positive"},
        BadMovingPiece{"negative delay", R"({"name": "Thing", "components": [
            {"type": "Tween", "to": [1, 1], "delay": -1}]})",
                       "'delay' must not be negative"},
        BadMovingPiece{"no loops", R"({"name": "Thing", "components": [
            {"type": "Tween", "to": [1, 1], "loops": 0}]})",
                       "'loops' must be at least 1"},
        BadMovingPiece{"unknown ease", R"({"name": "Thing", "components": [
            {"type": "Tween", "to": [1, 1], "ease": "Wobbly"}]})",
                       "'ease' must be one of its choices"},
        BadMovingPiece{"manual update", R"({"name": "Thing", "components": [
            {"type": "Tween", "to": [1, 1], "updateType": "Manual"}]})",
                       "'updateType' must be one of its choices"},
        BadMovingPiece{"an end event nobody takes", R"({"name": "Thing", "components": [
            {"type": "Tween", "to": [1, 1], "onComplete": "Launch"}]})",
                       "'onComplete' names a function no component takes: 'Launch'"},
        BadMovingPiece{"tweened trigger without a collider",
                       R"({"name": "Thing", "components": [{"type": "TweenAnimTrigger"}]})",
                       "TweenAnimTrigger: needs a collider"},
        BadMovingPiece{"a carrier that would never let go", R"({"name": "Thing", "components": [
            {"type": "BoxCollider2D", "isTrigger": true},
            {"type": "TweenAnimTrigger", "parentAttached": "."}]})",
                       "'parentAttached' carries the bike only with attachedPlayer set"},
        BadMovingPiece{"rails set off by a trigger that names no rails",
                       R"({"name": "Thing", "components": [
            {"type": "BoxCollider2D", "isTrigger": true},
            {"type": "TweenAnimTrigger", "ironRoad": "."}]})",
                       "'ironRoad' names '.', which has no IronRoad"},
        BadMovingPiece{"rails without bodies", R"({"name": "Thing", "components": [
            {"type": "BoxCollider2D", "isTrigger": true},
            {"type": "IronRoad", "roadIron": ["Rail"], "rigid": ["Rail"]}],
            "children": [{"name": "Rail"}]})",
                       "'rigid' names 'Rail', which has no Rigidbody2D"},
        BadMovingPiece{"zipline without its rope",
                       R"({"name": "Thing", "components": [{"type": "ZiplineController"}]})",
                       "'zipline' is missing"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace

namespace {

// The real bike at full gas: up the ramp, along the rope high above the ground, down the far
// side, with no crash.
TEST_F(Zipline, TheBikeRidesAcrossTheRope) {
    WriteLevel("zipped", hazard_testing::RaceLevelWith(
                             R"({"name": "Line", "piece": "zipline", "position": [30, 0, 0]})"));
    flipline::LevelController* race = StartRace("zipped");
    ASSERT_TRUE(UntilRacing(race));
    touch.gas = true;
    // Starts far above any height the bike reaches, so that the first sample taken over the rope
    // replaces it.
    float lowest = 100.0f;
    // The condition also gathers the lowest height, which works because it is looked at again and
    // again while the race runs. It samples x from 33 to 47, where the rope is under the bike, and
    // leaves out the ramps. It stops on isEndGame as well, so that a crash ends the wait early and
    // is reported by the next check.
    auto across = [&] {
        float x = BikeX(race);
        if (x > 33.0f && x < 47.0f) lowest = std::min(lowest, Bike(race)->Position().y);
        return x > 62.0f || race->isEndGame;
    };
    ASSERT_TRUE(RunUntil(across, 900));
    EXPECT_FALSE(race->isEndGame) << "no crash on the way";
    EXPECT_GT(lowest, 2.2f) << "carried by the rope, not the ground below it";
}

}  // namespace

// ---- The drawbridge ----

namespace {

// Flat ground to x = 40, a deep gap of 8 m, and flat ground again; the bridge at its near edge.
constexpr const char* kGapLevel = R"({"format": "flipline-level", "version": 1, "root": {
  "name": "Gap", "components": [{"type": "Level", "startPoint": "StartGate/Spawn",
                                 "startAnim": "StartGate"}],
  "children": [
    {"name": "Near", "components": [{"type": "Terrain", "points": [[-30, 0], [0, 0], [40, 0]],
                                     "baseDepth": 30}]},
    {"name": "Far", "components": [{"type": "Terrain", "points": [[48, 0], [100, 0], [200, 0]],
                                    "baseDepth": 30}]},
    {"name": "StartGate", "piece": "start_gate"},
    {"name": "Checkpoint", "piece": "checkpoint", "position": [20, 0.45, 0]},
    {"name": "Bridge", "piece": "drawbridge", "position": [40, 0, 0]}]}})";

class Drawbridge : public HazardTest {};

TEST_F(Drawbridge, SwingsDownInTimeToCrossAndIsRaisedAgainByARespawn) {
    // The checkpoint at 20 lies before the bridge at 40, so a revived bike has to come up to the
    // raised deck and cross it once more.
    WriteLevel("gap", kGapLevel);
    flipline::LevelController* race = StartRace("gap");
    ASSERT_TRUE(UntilRacing(race));
    engine::Transform* deck = race->level->gameObject()->transform()->Find("Bridge/Deck");
    ASSERT_NE(deck, nullptr);
    EXPECT_NEAR(deck->localEulerAngles().z, 90.0f, 1e-3f) << "up while the bike is far";

    for (int life = 0; life < 2; ++life) {
        touch.gas = true;
        float lowest = 100.0f;
        auto across = [&] {
            // From x = 38 on the lowest height is kept through the crossing. The ground on both
            // sides is at 0, so a bike that stays above it has not dropped into the gap.
            if (BikeX(race) > 38.0f) lowest = std::min(lowest, Bike(race)->Position().y);
            return BikeX(race) > 55.0f || race->isEndGame;
        };
        ASSERT_TRUE(RunUntil(across, 900)) << "life " << life;
        EXPECT_FALSE(race->isEndGame) << "life " << life;
        EXPECT_GT(lowest, 0.0f) << "over the bridge, not down the gap, life " << life;
        EXPECT_NEAR(deck->localEulerAngles().z, 0.0f, 0.5f) << "down across the gap";

        touch.gas = false;
        // The deck must be up again through the respawn alone: nothing in the test touches the
        // bridge. Without that, the second life would cross a deck still lying down and prove
        // nothing.
        race->OnDead({}, "test");
        Frames(30);
        race->OnRevive();
        ASSERT_TRUE(UntilRacing(race));
        EXPECT_NEAR(deck->localEulerAngles().z, 90.0f, 1e-3f) << "raised for the next try";
    }
}

}  // namespace

// ---- The hazards scene ----

namespace {

// Built on RaceTest and not on HazardTest, because these tests load a whole scene with its own
// level instead of pieces given as text.
class HazardsSceneMoving : public race_testing::RaceTest {};

// From the fourth checkpoint on plain gas: over the drawbridge, the falling rails and along the
// zipline, with no crash.
TEST_F(HazardsSceneMoving, TheMovingStretchRidesThroughOnGas) {
    // The scenes have to be registered before LoadScene can find one by name.
    flipline::RegisterRaceScenes();
    ASSERT_TRUE(engine::SceneManager::LoadScene(flipline::kHazardsScene));
    flipline::LevelController* race = flipline::LevelController::Instance();
    ASSERT_NE(race, nullptr);
    ASSERT_TRUE(UntilRacing(race));
    ASSERT_EQ(race->loadedLevel, flipline::kHazardsLevel);
    engine::Transform* level = race->level->gameObject()->transform();
    auto* bridge = level->Find("Drawbridge")->gameObject()->GetComponent<TweenAnimTrigger>();
    auto* rails = level->Find("FallingRails")->gameObject()->GetComponent<IronRoad>();
    auto* line = level->Find("Zipline")->gameObject()->GetComponent<ZiplineController>();
    ASSERT_TRUE(level->Find("Elevator")->gameObject()->GetComponent<TweenAnimTrigger>());

    bike::BikePhysics* b = Bike(race);
    // This race comes from the scene and not from StartRace, so its bike is hooked up to the
    // test's touch input by hand.
    b->SetTouchInput(&touch);
    engine::Vector3 at = b->transform()->position();
    // Puts the bike straight at the stretch to be ridden and skips the hazards before it. The 0.2
    // m on top of its height keeps the wheels from starting inside the ground.
    b->transform()->setPosition({330.0f, at.y + 0.2f, 0.0f});
    touch.gas = true;
    float lowestOnRope = 100.0f;
    ASSERT_TRUE(RunUntil(
        [&] {
            // remainder brings the rotation into the range from -180 to 180, so 350 reads as -10
            // and full turns drop out. The bike is then leaned back towards level: clockwise above
            // 10 degrees, the other way below -20, and left alone in between, so that the two
            // inputs are never pressed together.
            float pitch = std::remainder(b->mainBody()->rotation(), 360.0f);
            touch.cw = pitch > 10.0f;
            touch.ccw = pitch < -20.0f;
            if (BikeX(race) > 408.0f && BikeX(race) < 422.0f)
                lowestOnRope = std::min(lowestOnRope, b->Position().y);
            return BikeX(race) > 438.0f || race->isEndGame;
        },
        3000))
        << "at x " << BikeX(race);
    EXPECT_FALSE(race->isEndGame) << "crashed at x " << BikeX(race);
    EXPECT_TRUE(bridge->isActive);
    EXPECT_TRUE(rails->isActive);
    EXPECT_TRUE(line->ridable());
    EXPECT_GT(lowestOnRope, 2.0f) << "along the rope";
}

// From the fifth checkpoint: onto the elevator, stop, up the cliff, down the slope and home.
TEST_F(HazardsSceneMoving, TheElevatorTakesTheBikeUpToTheLastStretch) {
    flipline::RegisterRaceScenes();
    ASSERT_TRUE(engine::SceneManager::LoadScene(flipline::kHazardsScene));
    flipline::LevelController* race = flipline::LevelController::Instance();
    ASSERT_TRUE(race && UntilRacing(race));
    engine::Transform* car = race->level->gameObject()->transform()->Find("Elevator/Car");
    ASSERT_NE(car, nullptr);
    bike::BikePhysics* b = Bike(race);
    b->SetTouchInput(&touch);
    engine::Vector3 at = b->transform()->position();
    b->transform()->setPosition({444.0f, at.y + 0.2f, 0.0f});
    // Slowly, as the sign says.
    auto onDeck = [&] {
        // The condition doubles as the driver: gas is given below 2.5 m/s and let go above it. The
        // bike creeps onto the deck and can still stop before the cliff.
        touch.gas = b->Speed() < 2.5f;
        return b->transform()->parent() == car;
    };
    ASSERT_TRUE(RunUntil(onDeck, 900)) << "onto the deck, at x " << BikeX(race);
    touch.gas = false;
    touch.brake = true;
    // The brake is held for the whole ride up, and isEndGame afterwards tells whether the bike hit
    // the cliff.
    Seconds(3.5f);
    EXPECT_FALSE(race->isEndGame) << "stopped without hitting the cliff";
    EXPECT_GT(b->Position().y, 4.5f) << "up";
    touch.brake = false;
    touch.gas = true;
    ASSERT_TRUE(RunUntil(
        [&] {
            float pitch = std::remainder(b->mainBody()->rotation(), 360.0f);
            touch.cw = pitch > 8.0f;
            touch.ccw = pitch < -20.0f;
            // isEndGame is set by a finish as well as by a crash, so it merely ends the wait; the
            // outcome checked below tells which of the two it was.
            return race->isEndGame;
        },
        1800))
        << "at x " << BikeX(race);
    EXPECT_EQ(race->outcome, flipline::LevelController::Outcome::Finished)
        << "at x " << BikeX(race);
}

}  // namespace
