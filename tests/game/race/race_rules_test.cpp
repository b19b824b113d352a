// Flip counting, star ratings, fail locations and long jumps as plain rules.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/data/level_catalogue.h"
#include "game/race/race_rules.h"

namespace {

using flipline::FlipCounter;

// A unit vector at this angle, counter-clockwise from level: 0 gives (1, 0) and 90 gives (0, 1),
// within rounding.
engine::Vector2 Heading(float degrees) {
    float r = degrees * 3.14159265f / 180.0f;
    return {std::cos(r), std::sin(r)};
}

// Turns the heading through each leg in 5 degree steps (negative: clockwise), starting level,
// and returns the flips counted.
int FlipsFor(const std::vector<float>& legs) {
    FlipCounter c;
    // Without this the first step would have nothing to measure from and its 5 degrees would be
    // lost: the 180 case would add up to 175 and count no flip.
    c.previousRight = Heading(0.0f);
    float at = 0.0f;
    int flips = 0;
    for (float leg : legs) {
        float step = leg > 0 ? 5.0f : -5.0f;
        // Legs should be multiples of 5, as the remainder is dropped: 12 would turn only 10
        // degrees.
        for (int i = 0; i < static_cast<int>(std::fabs(leg) / 5.0f); ++i) {
            at += step;
            flips += c.InAir(Heading(at));
        }
    }
    return flips;
}

struct FlipCase {
    const char* what;
    std::vector<float> legs;
    int flips;
};

class FlipCounting : public ::testing::TestWithParam<FlipCase> {};

TEST_P(FlipCounting, CountsAtHalfTurnsAndOnlyAfterAFullTurn) {
    EXPECT_EQ(FlipsFor(GetParam().legs), GetParam().flips) << GetParam().what;
}

// The first flip counts at 180 and the next a full turn later at 540, so 540 and 720 both give 2.
// Going 170 and then -350 ends at -180, which is one flip the other way. Swinging back from 190 to
// 0 and out again passes 180 twice but counts once.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlipCounting,
    ::testing::Values(
        FlipCase{"200 counter-clockwise", {200}, 1}, FlipCase{"540 in one jump", {540}, 2},
        FlipCase{"190 there, back to 0, 190 again", {190, -190, 190}, 1},
        FlipCase{"170 one way then 350 the other", {170, -350}, 1},
        FlipCase{"200 clockwise", {-200}, 1}, FlipCase{"exactly half a turn", {180}, 1},
        FlipCase{"short of half a turn", {175}, 0}, FlipCase{"two full turns", {720}, 2},
        FlipCase{"rocking without turning", {90, -180, 180, -180}, 0}));

TEST(FlipCounter, FirstJumpMeasuresNothingFromTheZeroHeading) {
    // The first call adds no angle but does store its heading, so the second measures 195 - 170 =
    // 25.
    FlipCounter c;  // no heading stored yet
    EXPECT_EQ(c.InAir(Heading(170.0f)), 0);
    EXPECT_FLOAT_EQ(c.angle, 0.0f);
    EXPECT_EQ(c.InAir(Heading(195.0f)), 0) << "only 25 degrees have been measured";
    EXPECT_NEAR(c.angle, 25.0f, 1e-3f);
}

TEST(FlipCounter, ThreeQuartersAndLandingStates) {
    FlipCounter c;
    c.previousRight = Heading(0.0f);
    float at = 0.0f;
    // The last call in the loop gets 265 and the one after it 275, so the step from 1 to 2 is
    // tested on both sides of 270 without relying on rounding at 270 itself.
    for (; at < 265.0f; at += 5.0f)
        c.InAir(Heading(at + 5.0f));
    EXPECT_TRUE(c.spinning);
    EXPECT_EQ(c.spinStep, 1);
    c.InAir(Heading(275.0f));
    EXPECT_EQ(c.spinStep, 2);
    c.Clear();
    EXPECT_FLOAT_EQ(c.angle, 0.0f);
    EXPECT_FALSE(c.spinning);
    EXPECT_EQ(c.spinStep, 0);
    // The heading of the last step in the air is kept for the next jump.
    EXPECT_NEAR(c.previousRight.x, Heading(275.0f).x, 1e-5f);
}

TEST(SignedTurn, SignAndDegenerateHeadings) {
    EXPECT_NEAR(flipline::SignedTurnDegrees({1, 0}, {0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(flipline::SignedTurnDegrees({1, 0}, {0, -1}), -90.0f, 1e-4f);
    // A half turn has no cross product: it counts as positive.
    EXPECT_NEAR(flipline::SignedTurnDegrees({1, 0}, {-1, 0}), 180.0f, 1e-4f);
    // A zero heading has no direction and gives a turn of 0; the first jump of a fresh counter
    // depends on this.
    EXPECT_EQ(flipline::SignedTurnDegrees({0, 0}, {1, 0}), 0.0f);
}

struct StarCase {
    float time;
    int level;
    int stars;
};

class StarRating : public ::testing::TestWithParam<StarCase> {};

// A time equal to a limit misses it: 30.0 is not under 30 and earns two stars. The limits are
// whole numbers, which floats hold exactly, so the equal cases are reliable.
TEST_P(StarRating, StrictThresholds) {
    flipline::LevelStarConfig c;
    c.star3 = 30.0f;
    c.star2 = 45.0f;
    c.star1 = 60.0f;
    EXPECT_EQ(flipline::RateFinish(GetParam().time, c, GetParam().level), GetParam().stars)
        << GetParam().time << " s on level " << GetParam().level;
}

// Level 1 gives three stars even at 500 s, far past the last limit, where level 2 gives none.
INSTANTIATE_TEST_SUITE_P(Cases, StarRating,
                         ::testing::Values(StarCase{29.9f, 2, 3}, StarCase{30.0f, 2, 2},
                                           StarCase{44.99f, 2, 2}, StarCase{45.0f, 2, 1},
                                           StarCase{59.99f, 2, 1}, StarCase{60.0f, 2, 0},
                                           StarCase{500.0f, 2, 0}, StarCase{500.0f, 1, 3},
                                           StarCase{60.0f, 1, 3}));

// Tens of units with the fraction dropped: -15 gives -1.5 and then -1, where rounding down would
// give -2. Places just before and just after zero therefore share location 0.
TEST(RaceRules, FailLocationTruncatesTowardZero) {
    EXPECT_EQ(flipline::FailLocation(-15.0f), -1);
    EXPECT_EQ(flipline::FailLocation(99.9f), 9);
    EXPECT_EQ(flipline::FailLocation(-9.9f), 0);
    EXPECT_EQ(flipline::FailLocation(100.0f), 10);
}

// Exactly one second is still a short jump.
TEST(RaceRules, OnlyJumpsLongerThanASecondAreLongJumps) {
    EXPECT_FALSE(flipline::IsLongJump(1.0f));
    EXPECT_TRUE(flipline::IsLongJump(1.01f));
}

}  // namespace
