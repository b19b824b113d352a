// The scripted falling sticks: each type's motion ends at its own world pose, its body is let
// go at the right moment, and a reset puts it back held, also in the middle of a motion.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/physics/rigidbody2d.h"
#include "engine/transform.h"
#include "game/race/controller_stick_lv19.h"
#include "hazard_fixture.h"

namespace {

using flipline::ControllerSticklv19;
using Body = engine::RigidbodyType2D;

struct StickCase {
    const char* type;
    engine::Vector2 start;
    engine::Vector2 end;  // world position when the motion is over
    float endTurn;        // degrees about z when the motion is over
    bool fallsAtOnce;
    bool fallsAtEnd;
    float motionSeconds;  // the longer of the turn and the move
};

void PrintTo(const StickCase& c, std::ostream* os) {
    *os << c.type;
}

float Turn(const engine::Transform* t) {
    float z = std::fmod(t->eulerAngles().z + 540.0f, 360.0f) - 180.0f;
    return z;
}

class Sticks : public hazard_testing::HazardTest, public ::testing::WithParamInterface<StickCase> {
  protected:
    // The stick at its start place; weightless, so a let-go body stays where its motion ended.
    ControllerSticklv19* MakeStick(float gravityScale = 0.0f) {
        const StickCase& c = GetParam();
        Build(R"({"name": "Stick", "layer": "Ground", "position": [)" + std::to_string(c.start.x) +
              ", " + std::to_string(c.start.y) +
              R"(, 0], "components": [
                {"type": "Rigidbody2D", "bodyType": "Static", "mass": 20, "gravityScale": )" +
              std::to_string(gravityScale) + R"(},
                {"type": "BoxCollider2D", "size": [4, 0.6]},
                {"type": "ControllerSticklv19", "stickType": ")" +
              c.type + R"("}]})");
        Frames(1);
        return Get<ControllerSticklv19>("Stick");
    }
    static void ExpectPose(const ControllerSticklv19* s, engine::Vector2 at, float turn,
                           const char* when) {
        engine::Vector3 p = s->transform()->position();
        EXPECT_NEAR(p.x, at.x, 0.02f) << when;
        EXPECT_NEAR(p.y, at.y, 0.02f) << when;
        EXPECT_NEAR(Turn(s->transform()), turn, 0.05f) << when;
    }
};

TEST_P(Sticks, EndAtTheirPoseAndFallWhenTheirTypeSays) {
    const StickCase& c = GetParam();
    ControllerSticklv19* stick = MakeStick();
    engine::Rigidbody2D* body = stick->_rigid.get();
    ASSERT_NE(body, nullptr) << "the body on its own object";
    stick->ScriptMove();
    EXPECT_EQ(body->bodyType() == Body::Dynamic, c.fallsAtOnce) << "right after the start";
    Seconds(c.motionSeconds * 0.5f);
    if (!c.fallsAtOnce) {
        EXPECT_EQ(body->bodyType(), Body::Static) << "held while it moves";
    }
    Seconds(c.motionSeconds * 0.5f + 0.1f);
    ExpectPose(stick, c.end, c.endTurn, "when the motion is over");
    bool falls = c.fallsAtOnce || c.fallsAtEnd;
    EXPECT_EQ(body->bodyType(), falls ? Body::Dynamic : Body::Static);
}

TEST_P(Sticks, AResetPutsItBackHeldAndItCanGoAgain) {
    const StickCase& c = GetParam();
    ControllerSticklv19* stick = MakeStick(1.0f);
    engine::Rigidbody2D* body = stick->_rigid.get();
    stick->ScriptMove();
    Seconds(c.motionSeconds * 0.4f);
    stick->OnReStartObj();
    Seconds(c.motionSeconds + 0.5f);
    ExpectPose(stick, c.start, 0.0f, "reset in the middle of its motion");
    EXPECT_EQ(body->bodyType(), Body::Static);

    stick->ScriptMove();
    Seconds(c.motionSeconds + 1.0f);
    stick->OnReStartObj();
    Frames(2);
    ExpectPose(stick, c.start, 0.0f, "reset after it fell");
    EXPECT_EQ(body->bodyType(), Body::Static);
    EXPECT_EQ(body->velocity().y, 0.0f);

    stick->ScriptMove();
    Seconds(c.motionSeconds + 0.1f);
    if (c.fallsAtOnce || c.fallsAtEnd) {
        EXPECT_EQ(body->bodyType(), Body::Dynamic) << "set going again after the reset";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Types, Sticks,
    ::testing::Values(
        // Turns to -33 while sliding to its place, falls when it gets there.
        StickCase{"Lv19", {120.0f, -2.0f}, {124.65f, -5.777f}, -33.0f, false, true, 1.0f},
        // Just let go.
        StickCase{"Lv18", {60.0f, 3.0f}, {60.0f, 3.0f}, 0.0f, true, false, 0.2f},
        // Let go at once while it leans over to -37.
        StickCase{"Lv16", {50.0f, 0.0f}, {50.0f, 0.0f}, -37.0f, true, false, 1.0f},
        // Shoots to its place in half a second, then falls.
        StickCase{"Lv15", {220.0f, 10.0f}, {226.0f, 8.25f}, 0.0f, false, true, 0.5f},
        // Does nothing.
        StickCase{"None", {70.0f, 1.0f}, {70.0f, 1.0f}, 0.0f, false, false, 1.0f}),
    [](const auto& info) { return std::string(info.param.type); });

class StickFall : public hazard_testing::HazardTest {};

TEST_F(StickFall, ALetGoStickDropsFromWhereItsMoveEnded) {
    Build(R"({"name": "Trunk", "piece": "stick_lv19", "position": [121, -3, 0]})");
    Frames(1);
    auto* stick = Get<ControllerSticklv19>("Trunk");
    stick->ScriptMove();
    Seconds(1.0f);
    float there = stick->transform()->position().y;
    Seconds(0.5f);
    EXPECT_LT(stick->transform()->position().y, there - 0.5f) << "it falls on its own weight";
    EXPECT_NEAR(there, -5.777f, 0.1f);
}

}  // namespace
