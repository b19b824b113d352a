// The level list's paging and pop-in arithmetic.
#include "game/ui/select_paging.h"

#include <gtest/gtest.h>

using namespace flipline;

namespace {

struct TurnCase {
    int current, step, count, expected;
};

TEST(SelectPagingTest, APageButtonMovesTenAndStopsAtTheEnds) {
    const TurnCase cases[] = {
        {20, 10, 25, 25},   // next from 20 of 25 ends on the last
        {5, -10, 25, 1},    // previous from 5 ends on the first
        {1, 10, 134, 11},   // a whole page on
        {134, 10, 134, 134},
        {14, -10, 134, 4},
        {3, -10, 1, 1},     // a list of one
        {7, 10, 0, 7},      // an empty list: nothing moves
        {7, -10, 0, 7},
    };
    for (const TurnCase& c : cases)
        EXPECT_EQ(select_paging::Turn(c.current, c.step, c.count), c.expected)
            << c.current << " by " << c.step << " of " << c.count;
}

TEST(SelectPagingTest, LevelsFallOnPagesOfTen) {
    EXPECT_EQ(select_paging::PageOf(1, 10), 0);
    EXPECT_EQ(select_paging::PageOf(10, 10), 0);
    EXPECT_EQ(select_paging::PageOf(11, 10), 1);
    EXPECT_EQ(select_paging::PageOf(134, 10), 13);
    EXPECT_EQ(select_paging::PageOf(0, 10), 0) << "no level: the first page";
}

TEST(SelectPagingTest, EntriesWellBeforeTheCurrentLevelPopInAtOnceTheRestOneAfterAnother) {
    auto d = select_paging::PopInDelays(40, 30);
    ASSERT_EQ(d.size(), 40u);
    for (size_t i = 0; i < 20; ++i)
        EXPECT_FLOAT_EQ(d[i], 0.0f) << i;
    EXPECT_FLOAT_EQ(d[20], 0.05f);
    EXPECT_FLOAT_EQ(d[21], 0.10f);
    EXPECT_NEAR(d[39], 1.0f, 1e-5f);
    auto first = select_paging::PopInDelays(3, 1);
    EXPECT_FLOAT_EQ(first[0], 0.05f) << "at level 1 every entry waits its turn";
    EXPECT_TRUE(select_paging::PopInDelays(0, 5).empty());
}

}  // namespace
