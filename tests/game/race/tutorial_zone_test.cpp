// Tutorial zones: presence of the bike or rider, and one "entered" event per pass carrying the
// zone's step, whatever number of the bike's colliders cross it.
#include <gtest/gtest.h>

#include <vector>

#include "game/race/tutorial_trigger.h"
#include "hazard_fixture.h"

namespace {

using flipline::TutorialID;
using flipline::TutorialTrigger;

// Collects in heard the step carried by each event, in order, so a test reads the number of passes
// from its size and the step from its entries.
class TutorialZoneTest : public hazard_testing::HazardTest {
  protected:
    void SetUp() override {
        HazardTest::SetUp();
        flipline::TutorialZoneEntered().Add([this](TutorialID id) { heard.push_back(id); }, this);
    }
    // The box is 2 m wide and its offset lifts it by half its height, so a zone at x = 8 covers x
    // 7 to 9 and y 0 to 4.
    TutorialTrigger* Zone(const char* id, float x) {
        Build(R"({"name": "Zone", "layer": "Trigger", "position": [)" + std::to_string(x) +
              R"(, 0, 0], "components": [
                  {"type": "BoxCollider2D", "size": [2, 4], "offset": [0, 2], "isTrigger": true},
                  {"type": "TutorialTrigger", "tutorialID": ")" +
              id + R"("}]})");
        return Get<TutorialTrigger>("Zone");
    }
    std::vector<TutorialID> heard;
};

TEST_F(TutorialZoneTest, ABikeRidingThroughIsOnePassWithTheZonesStep) {
    FlatGround();
    TutorialTrigger* zone = Zone("Brake", 8.0f);
    bike::BikePhysics* bike = MakeBike(0.0f);
    touch.gas = true;
    // Latched during the ride, because the loop ends at x > 14, well past the zone, where
    // isTrigger is false again.
    bool wasInside = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            wasInside = wasInside || zone->isTrigger;
            return bike->Position().x > 14.0f;
        },
        600));
    EXPECT_TRUE(wasInside);
    ASSERT_EQ(heard.size(), 1u) << "wheels, chassis and rider all crossed it";
    EXPECT_EQ(heard[0], TutorialID::Brake);
    EXPECT_FALSE(zone->isTrigger);
    EXPECT_EQ(zone->inside(), 0);
}

TEST_F(TutorialZoneTest, OnlyBikeAndRiderCountAndEachNewVisitIsHeard) {
    TutorialTrigger* zone = Zone("FlipLeft", 0.0f);
    struct Case {
        const char* tag;
        bool counts;
    };
    // The probe visits twice per tag, so a tag that counts must leave two FlipLeft entries in
    // heard and Untagged none. Clearing heard first keeps one case out of the next one's count.
    for (Case c : {Case{"Player", true}, Case{"bike", true}, Case{"Untagged", false}}) {
        SCOPED_TRACE(c.tag);
        heard.clear();
        engine::Rigidbody2D* probe = Probe(c.tag, {-10.0f, 1.0f});
        Frames(2);
        for (int visit = 0; visit < 2; ++visit) {
            MoveTo(probe, {0.0f, 1.0f});
            Frames(2);
            EXPECT_EQ(zone->isTrigger, c.counts);
            MoveTo(probe, {-10.0f, 1.0f});
            Frames(2);
            EXPECT_FALSE(zone->isTrigger);
        }
        EXPECT_EQ(heard, c.counts ? std::vector<TutorialID>(2, TutorialID::FlipLeft)
                                  : std::vector<TutorialID>{});
        // Removed so that the next case has just its own probe in the scene.
        engine::Object::Destroy(probe->gameObject());
        Frames(1);
    }
}

TEST_F(TutorialZoneTest, ARiderRemovedWhileInsideLeavesTheZone) {
    TutorialTrigger* zone = Zone("Gas", 0.0f);
    engine::Rigidbody2D* probe = Probe("Player", {0.0f, 1.0f});
    Frames(2);
    ASSERT_EQ(zone->inside(), 1);
    engine::Object::Destroy(probe->gameObject());
    Frames(2);
    EXPECT_EQ(zone->inside(), 0);
    EXPECT_FALSE(zone->isTrigger);
    // heard was not cleared after the first probe, so the 2 expected below is that probe's entry
    // plus this one.
    Probe("bike", {0.0f, 1.0f});
    Frames(2);
    EXPECT_EQ(heard.size(), 2u) << "the next bike is a new pass";
}

}  // namespace
