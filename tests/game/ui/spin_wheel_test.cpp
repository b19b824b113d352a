// The wheel's maths: the easing at its ends and in between, and the pointer reading exactly the
// prize a spin was aimed at, from any start, for any number of sectors.
#include "game/ui/spin_wheel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace flipline;

namespace {

TEST(SpinWheelTest, SmootherstepIsFlatAtBothEndsAndClamped) {
    EXPECT_FLOAT_EQ(spin_wheel::Smootherstep(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(spin_wheel::Smootherstep(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(spin_wheel::Smootherstep(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(spin_wheel::Smootherstep(-0.3f), 0.0f);
    EXPECT_FLOAT_EQ(spin_wheel::Smootherstep(1.7f), 1.0f);
    // Flat at the ends: the wheel starts and stops without a jolt (10 e³ near 0).
    const float e = 0.01f;
    EXPECT_NEAR(spin_wheel::Smootherstep(e), 10 * e * e * e, 2e-7f);
    EXPECT_NEAR(1.0f - spin_wheel::Smootherstep(1.0f - e), 10 * e * e * e, 1e-6f);
    float last = 0.0f;
    for (int i = 1; i <= 100; ++i) {
        float v = spin_wheel::Smootherstep(float(i) / 100.0f);
        EXPECT_GE(v, last) << i;
        last = v;
    }
}

TEST(SpinWheelTest, ASpinStartsWhereItStandsAndRestsOnItsFinalAngle) {
    auto sectors = spin_wheel::SectorAngles(8);
    float final = spin_wheel::FinalAngle(sectors, 3, 5);
    EXPECT_FLOAT_EQ(final, -(135.0f + 1800.0f));
    EXPECT_FLOAT_EQ(spin_wheel::AngleAt(15.0f, final, 0.0f, 4.0f), 15.0f);
    EXPECT_FLOAT_EQ(spin_wheel::AngleAt(15.0f, final, 2.0f, 4.0f), (15.0f + final) / 2);
    EXPECT_FLOAT_EQ(spin_wheel::AngleAt(15.0f, final, 4.0f, 4.0f), final);
    EXPECT_FLOAT_EQ(spin_wheel::AngleAt(15.0f, final, 4.02f, 4.0f), final) << "past the end";
    EXPECT_FLOAT_EQ(spin_wheel::RestAngle(final), -135.0f);
    EXPECT_FLOAT_EQ(spin_wheel::RestAngle(-1800.0f), 0.0f);
}

class PointerTest : public testing::TestWithParam<int> {};

// Whatever the sector count, a chain of spins from the first start at 15 degrees, each from
// where the last one stopped, leaves the aimed prize under the pointer every time.
TEST_P(PointerTest, ThePointerReadsThePrizeTheSpinWasAimedAt) {
    const size_t n = size_t(GetParam());
    auto sectors = spin_wheel::SectorAngles(n);
    ASSERT_EQ(sectors.size(), n);
    float start = 15.0f;
    for (size_t round = 0; round < 3 * n; ++round) {
        size_t prize = (round * 5 + 2) % n;
        float final = spin_wheel::FinalAngle(sectors, prize, 5);
        float rest = spin_wheel::AngleAt(start, final, 4.0f, 4.0f);
        EXPECT_EQ(spin_wheel::PrizeUnderPointer(rest, n), int(prize)) << n << " sectors, " << round;
        start = spin_wheel::RestAngle(final);
        EXPECT_GT(start, -360.0f);
        EXPECT_LE(start, 0.0f);
        EXPECT_EQ(spin_wheel::PrizeUnderPointer(start, n), int(prize));
    }
}

INSTANTIATE_TEST_SUITE_P(SectorCounts, PointerTest, testing::Values(2, 3, 5, 7, 8, 12, 13));

TEST(SpinWheelTest, PointerAcrossASectorAndItsEdges) {
    // Eight sectors of 45 degrees: sector 1 stands at 45, so it is under the top while the
    // wheel is turned by −45 ± 22.5.
    EXPECT_EQ(spin_wheel::PrizeUnderPointer(-45.0f, 8), 1);
    EXPECT_EQ(spin_wheel::PrizeUnderPointer(-25.0f, 8), 1);
    EXPECT_EQ(spin_wheel::PrizeUnderPointer(-65.0f, 8), 1);
    EXPECT_EQ(spin_wheel::PrizeUnderPointer(-20.0f, 8), 0);
    EXPECT_EQ(spin_wheel::PrizeUnderPointer(15.0f, 8), 0) << "the first rest";
    EXPECT_EQ(spin_wheel::PrizeUnderPointer(30.0f, 8), 7) << "turned the other way";
    EXPECT_EQ(spin_wheel::PrizeUnderPointer(-360.0f * 7 - 90.0f, 8), 2);
    EXPECT_EQ(spin_wheel::PrizeUnderPointer(0.0f, 0), -1);
    // The pointer ticks each time a whole sector has passed, counted toward zero.
    EXPECT_EQ(spin_wheel::TickCount(-44.9f, 45.0f), 0);
    EXPECT_EQ(spin_wheel::TickCount(-46.0f, 45.0f), -1);
    EXPECT_EQ(spin_wheel::TickCount(-1935.0f, 45.0f), -43);
}

}  // namespace
