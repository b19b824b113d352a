/*
 * Drives a bike through a trigger box and checks which contacts reach a receiver. The gate's
 * forwarder filters by tag, layer and an on/off switch, then calls the receiver, which turns each
 * call into a line of text that the tests search or count. A parameterised test covers the filter
 * combinations, and a separate one covers repeated stay events and detaching the receiver.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bike/trigger_forwarder.h"
#include "bike_fixture.h"

using namespace bike_testing;
using namespace engine;
using bike::TriggerForwarder;

namespace {

// Each entry is the event kind, a colon and the collider's name, for example "enter:Chassis", so
// one ordered log holds all three kinds of event.
struct Receiver : bike::ITriggerReceiver {
    std::vector<std::string> log;
    void OnForwardedTriggerEnter(TriggerForwarder&, Collider2D& other) override {
        log.push_back("enter:" + other.name());
    }
    void OnForwardedTriggerStay(TriggerForwarder&, Collider2D& other) override {
        log.push_back("stay:" + other.name());
    }
    void OnForwardedTriggerExit(TriggerForwarder&, Collider2D& other) override {
        log.push_back("exit:" + other.name());
    }
    // Matches a whole entry, so "stay:Torso" does not satisfy a search for "enter:Torso".
    bool Heard(const std::string& what) const {
        return std::find(log.begin(), log.end(), what) != log.end();
    }
};

class TriggerForwarderTest : public BikeTest {
  protected:
    TriggerForwarder* MakeGate(float x, float width) {
        auto* g = GameObject::Create("Gate");
        g->setLayer(LayerMask::kTrigger);
        // With a height of 3 centred at 1.5, the box spans y from 0 to 3 and reaches from the
        // ground to above the rider.
        g->transform()->setPosition({x, 1.5f, 0.0f});
        auto* box = g->AddComponent<BoxCollider2D>();
        box->setSize({width, 3.0f});
        box->setIsTrigger(true);
        auto* f = g->AddComponent<TriggerForwarder>();
        // The forwarder is given a pointer to the fixture's own receiver, so the log can be read
        // directly from the test.
        f->SetReceiver(&receiver);
        return f;
    }
    Receiver receiver;
};

struct FilterCase {
    const char* name;
    std::vector<std::string> tags;
    const char* layers;  // "" for every layer
    bool forwarding;
    bool hearsBike, hearsRider;
};

class ForwarderFilterTest : public TriggerForwarderTest,
                            public ::testing::WithParamInterface<FilterCase> {};

TEST_P(ForwarderFilterTest, ForwardsOnlyWhatPassesItsFilters) {
    const FilterCase& c = GetParam();
    MakeFlatGround();
    // The gate covers x from 11 to 13, ahead of the bike, so entering and leaving both happen
    // during the drive.
    TriggerForwarder* gate = MakeGate(12.0f, 2.0f);
    gate->tags = c.tags;
    if (*c.layers) gate->layerMask = LayerMask::GetMask({c.layers});
    gate->forwarding = c.forwarding;
    bike::BikePhysics* b = MakeBike();
    touch.gas = true;
    Seconds(4.0f);
    // Past x = 16 the whole bike has cleared the gate's far edge at 13; without this check a
    // missing exit could just mean a slow bike.
    ASSERT_GT(b->Position().x, 16.0f);
    EXPECT_EQ(receiver.Heard("enter:Chassis"), c.hearsBike);
    EXPECT_EQ(receiver.Heard("enter:FrontWheel"), c.hearsBike);
    EXPECT_EQ(receiver.Heard("exit:Chassis"), c.hearsBike);
    EXPECT_EQ(receiver.Heard("enter:Torso"), c.hearsRider);
    EXPECT_EQ(receiver.Heard("exit:Head"), c.hearsRider);
    // When nothing should pass, the log must hold no entry of any kind, including stays and parts
    // not named above.
    if (!c.hearsBike && !c.hearsRider) {
        EXPECT_TRUE(receiver.log.empty());
    }
}

// The tag and layer filters must both pass: "player_layer_bike_tag" lets neither through, because
// bike parts fail the layer and rider parts fail the tag. Each case's name becomes part of the
// test name, so it must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Filters, ForwarderFilterTest,
    ::testing::Values(FilterCase{"everything", {}, "", true, true, true},
                      FilterCase{"bike_tag", {"bike"}, "", true, true, false},
                      FilterCase{"player_tag", {"Player"}, "", true, false, true},
                      FilterCase{"both_tags", {"bike", "Player"}, "", true, true, true},
                      FilterCase{"bike_layer", {}, "Bike", true, true, false},
                      FilterCase{"player_layer_bike_tag", {"bike"}, "Player", true, false, false},
                      FilterCase{"switched_off", {}, "", false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerForwarderTest, StayIsForwardedEveryStepWhileInsideAndNothingWithoutAReceiver) {
    MakeFlatGround();
    // This gate covers x from -3 to 3, wide enough for the bike to stay inside while it only
    // leans.
    TriggerForwarder* gate = MakeGate(0.0f, 6.0f);
    gate->tags = {"bike"};
    MakeBike();
    touch.ccw = true;  // leaning keeps the bike awake (a sleeping one gets no stays)
    Seconds(1.0f);
    int stays = static_cast<int>(
        std::count(receiver.log.begin(), receiver.log.end(), std::string("stay:Chassis")));
    // One second at 60 fixed steps gives about 60 stays; two are allowed for the start of the
    // contact.
    EXPECT_GE(stays, 58);
    gate->SetReceiver(nullptr);
    Seconds(0.5f);
    // Another half second would add about 30 entries if events still reached the detached
    // receiver.
    EXPECT_EQ(std::count(receiver.log.begin(), receiver.log.end(), std::string("stay:Chassis")),
              stays);
}

}  // namespace
