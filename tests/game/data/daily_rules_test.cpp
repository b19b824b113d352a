/*
 * Exercises the daily reward rules on a DataManager loaded from the asset catalogues: when a new
 * day begins, which day the calendar offers and what a claim changes. The usual path is
 * RunDailyCheck, then DayStates copied into the reward records, then ClaimDay, and the order
 * matters because each step reads what the one before left in the manager. Times are passed in as
 * ticks, so the outcomes do not hang on the machine's clock. The midnight cases need only two
 * times and run without a manager.
 */
#include "game/data/daily_rules.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "game/data/data_manager.h"
#include "support/runtime_fixture.h"

#ifndef FLIPLINE_ASSETS_DIR
// This fallback is relative, so it resolves only when the tests run from a directory that holds
// assets.
#define FLIPLINE_ASSETS_DIR "assets"
#endif

using namespace flipline;
using engine::WallTime;

namespace {

class DailyRulesTest : public testing_support::RuntimeTest {
  protected:
    DataManager* dm = nullptr;
    // A failed ASSERT here makes gtest skip the test body, so the tests may use dm and its records
    // without checking them again.
    void SetUp() override {
        RuntimeTest::SetUp();
        auto* g = engine::GameObject::Create("DataManager");
        // The object stays inactive until the definitions are read, so the component does not go
        // live on empty catalogues.
        g->SetActive(false);
        dm = g->AddComponent<DataManager>();
        ASSERT_TRUE(dm->LoadDefinitions(std::string(FLIPLINE_ASSETS_DIR) + "/data"));
        g->SetActive(true);
        dm->StartCoroutine(dm->DoLoad());
        // DoLoad is a coroutine and advances with the frames; the load has to be finished within
        // these three.
        Frames(3);
        ASSERT_TRUE(dm->isLoaded);
    }
    // Opens the calendar the way its screen does: today's day becomes claimable.
    int OpenCalendar() {
        int today = -1;
        auto states = DailyRules::DayStates(dm->dailyRewardData.rewards, dm->gameData().dayLogin,
                                            dm->canClaimDailyReward, &today);
        // The states go back into the manager because ClaimDay receives only the manager, an index
        // and a time.
        for (size_t i = 0; i < states.size(); ++i)
            dm->dailyRewardData.rewards[i].clampType = states[i];
        return today;
    }
    // False means that the check offered nothing, that no slot was claimable or that the claim was
    // refused. Testing today first keeps -1 from turning into a huge size_t index.
    bool CheckAndClaimAt(engine::Ticks t) {
        if (!DailyRules::RunDailyCheck(*dm, t)) return false;
        int today = OpenCalendar();
        return today >= 0 && DailyRules::ClaimDay(*dm, size_t(today), t);
    }
};

// claim is the time of the last claim and check the time of the later look; newDay is the expected
// answer.
struct MidnightCase {
    const char* name;
    engine::Ticks claim, check;
    bool newDay;
};

class DailyMidnightTest : public testing::TestWithParam<MidnightCase> {};

// A new day starts at the first UTC midnight after the claim, never earlier, whatever the hour
// of the claim; a clock set back before the claim is no new day.
TEST_P(DailyMidnightTest, ANewDayStartsAtTheFirstUtcMidnightAfterTheClaim) {
    const MidnightCase& c = GetParam();
    EXPECT_EQ(DailyRules::IsNewDay(c.claim, c.check), c.newDay);
}

// The cases tell a calendar rule from one that counts elapsed hours. A claim at 23:50 opens a new
// day ten minutes later, while a claim at 00:05 is still the same day at 23:00, almost 23 hours
// on. Midnight itself belongs to the new day, so 23:59:59 gives false and 00:00:00 gives true. The
// names become part of the gtest names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, DailyMidnightTest,
    testing::Values(MidnightCase{"lateClaimJustBefore", WallTime::FromCivil(2026, 12, 23, 23, 50),
                                 WallTime::FromCivil(2026, 12, 23, 23, 59, 59), false},
                    MidnightCase{"lateClaimTenMinutesLater",
                                 WallTime::FromCivil(2026, 12, 23, 23, 50),
                                 WallTime::FromCivil(2026, 12, 24, 0, 0, 0), true},
                    MidnightCase{"earlyClaimLateThatDay", WallTime::FromCivil(2026, 12, 23, 0, 5),
                                 WallTime::FromCivil(2026, 12, 23, 23, 0), false},
                    MidnightCase{"earlyClaimNextMidnight", WallTime::FromCivil(2026, 12, 23, 0, 5),
                                 WallTime::FromCivil(2026, 12, 24, 0, 0), true},
                    MidnightCase{"claimAtMidnightSameDay", WallTime::FromCivil(2026, 12, 23, 0, 0),
                                 WallTime::FromCivil(2026, 12, 23, 23, 59, 59), false},
                    MidnightCase{"yearEnd", WallTime::FromCivil(2026, 12, 31, 23, 59),
                                 WallTime::FromCivil(2027, 1, 1, 0, 0), true},
                    MidnightCase{"leapDay", WallTime::FromCivil(2028, 2, 28, 18, 0),
                                 WallTime::FromCivil(2028, 2, 29, 0, 0, 1), true},
                    MidnightCase{"daysSkipped", WallTime::FromCivil(2026, 3, 1, 12, 0),
                                 WallTime::FromCivil(2026, 3, 9, 7, 0), true},
                    MidnightCase{"clockSetBack", WallTime::FromCivil(2026, 3, 9, 12, 0),
                                 WallTime::FromCivil(2026, 3, 1, 12, 0), false}),
    [](const testing::TestParamInfo<MidnightCase>& info) { return info.param.name; });

TEST_F(DailyRulesTest, FirstStartOffersDayOneAndClaimingItGrantsTheGold) {
    // Starting from zero shows that the spin counted below comes from the check, before anything
    // is claimed.
    dm->gameData().freeSpin = 0;
    engine::Ticks now = WallTime::FromCivil(2026, 12, 23, 10, 0);
    ASSERT_TRUE(DailyRules::RunDailyCheck(*dm, now));
    EXPECT_TRUE(dm->canClaimDailyReward);
    EXPECT_EQ(dm->gameData().freeSpin, 1);
    EXPECT_EQ(OpenCalendar(), 0);
    // The amount is read before the claim; the purse of a new player starts at 0, so it must equal
    // this afterwards.
    int32_t gold = dm->dailyRewardData.rewards[0].amount;
    ASSERT_EQ(dm->dailyRewardData.rewards[0].Type, DailyRewardType::SOFT);
    ASSERT_TRUE(DailyRules::ClaimDay(*dm, 0, now));
    EXPECT_EQ(dm->gameData().dayLogin, 1);
    EXPECT_EQ(dm->gameData().lastLogin, now);
    EXPECT_EQ(dm->gameData().softCurrency, gold);
    EXPECT_EQ(dm->gameData().dailyRewards[0].clampType, ClampType::CLAMPED) << "and saved";
    EXPECT_FALSE(DailyRules::ClaimDay(*dm, 0, now)) << "a day is claimed once";
    EXPECT_FALSE(DailyRules::RunDailyCheck(*dm, now + engine::kTicksPerSecond * 3600))
        << "the same UTC day offers nothing";
}

// The fault this mends: after the calendar that opens by itself was claimed, opening it again
// from the top bar the same day offered the next day and paid it.
TEST_F(DailyRulesTest, ADayIsPaidOnceEvenWhenTheCalendarOpensAgainThatDay) {
    engine::Ticks morning = WallTime::FromCivil(2026, 12, 23, 9, 0);
    ASSERT_TRUE(CheckAndClaimAt(morning));
    const int32_t gold = dm->gameData().softCurrency;
    EXPECT_FALSE(dm->canClaimDailyReward) << "today's claim is used up";
    // With canClaimDailyReward false, DayStates names no day, whatever the time is.
    EXPECT_EQ(OpenCalendar(), -1) << "the calendar opened again offers no day";
    EXPECT_FALSE(DailyRules::ClaimableNow(*dm, morning + engine::kTicksPerSecond * 3600));
    // Even a screen that marks the next day claimable gets nothing before midnight.
    dm->dailyRewardData.rewards[1].clampType = ClampType::CANCLAMP;
    EXPECT_FALSE(DailyRules::ClaimDay(*dm, 1, WallTime::FromCivil(2026, 12, 23, 23, 59, 59)));
    EXPECT_EQ(dm->gameData().dayLogin, 1);
    EXPECT_EQ(dm->gameData().softCurrency, gold);
    // The refused claim also locks the slot again, so the wrong mark does not linger in the
    // records.
    EXPECT_EQ(dm->dailyRewardData.rewards[1].clampType, ClampType::LOCK);
    // The next UTC day, the calendar opened from the top bar offers day 2 without a new check.
    engine::Ticks next = WallTime::FromCivil(2026, 12, 24, 0, 0);
    EXPECT_TRUE(DailyRules::ClaimableNow(*dm, next));
    // DayStates looks at this flag and not at the time, so it must be refreshed by hand when
    // RunDailyCheck is not called.
    dm->canClaimDailyReward = DailyRules::ClaimableNow(*dm, next);
    ASSERT_EQ(OpenCalendar(), 1);
    EXPECT_TRUE(DailyRules::ClaimDay(*dm, 1, next));
    EXPECT_EQ(dm->gameData().dayLogin, 2);
}

// dayLogin counts claims, not calendar days. One claim on the 1st leaves it at 1, so on the 5th
// index 1, the second day of the list, is offered.
TEST_F(DailyRulesTest, SkippedDaysLoseNothingAndLeavingWithoutClaimOffersTheSameDay) {
    engine::Ticks d1 = WallTime::FromCivil(2026, 12, 1, 9, 0);
    ASSERT_TRUE(CheckAndClaimAt(d1));
    engine::Ticks later = WallTime::FromCivil(2026, 12, 5, 9, 0);  // three days skipped
    ASSERT_TRUE(DailyRules::RunDailyCheck(*dm, later));
    EXPECT_EQ(OpenCalendar(), 1) << "the next day of the list, not the fifth";
    // Closed without claiming: lastLogin stays, so the same day is offered again.
    EXPECT_EQ(dm->gameData().lastLogin, d1);
    ASSERT_TRUE(DailyRules::RunDailyCheck(*dm, later + engine::kTicksPerSecond));
    EXPECT_EQ(OpenCalendar(), 1);
}

TEST_F(DailyRulesTest, AfterTheLastDayOnlyTheFreeSpinReturns) {
    size_t days = dm->dailyRewardData.rewards.size();
    engine::Ticks t = WallTime::FromCivil(2026, 1, 1, 12, 0);
    // Each pass moves noon to the next UTC day, so each check finds a new day. After the loop t is
    // already one day past the last claim.
    for (size_t i = 0; i < days; ++i, t += engine::kTicksPerDay)
        ASSERT_TRUE(CheckAndClaimAt(t)) << i;
    EXPECT_EQ(dm->gameData().dayLogin, int32_t(days));
    // The checks in the loop may have added spins too, so the count is cleared before the one that
    // matters.
    dm->gameData().freeSpin = 0;
    EXPECT_FALSE(DailyRules::RunDailyCheck(*dm, t + engine::kTicksPerDay * 3));
    EXPECT_EQ(dm->gameData().freeSpin, 1);
}

TEST_F(DailyRulesTest, BikeDayForAnOwnedBikeStillCountsAsClaimed) {
    auto& days = dm->dailyRewardData.rewards;
    size_t bikeDay = 0;
    // The search ends at the first bike day, so the catalogue must contain one.
    while (days[bikeDay].Type != DailyRewardType::NEWCAR)
        ++bikeDay;
    // On a bike day amount is a bike number counted from 1: an amount of 3 means listBike[2].
    BikeData& bike = dm->bikeDatas.listBike[size_t(days[bikeDay].amount - 1)];
    bike.isOwner = true;
    // Setting dayLogin to the slot's index makes the bike day the next one due, and a last claim
    // on 1 March makes 2 March a new day.
    dm->gameData().dayLogin = int32_t(bikeDay);
    dm->gameData().lastLogin = WallTime::FromCivil(2026, 3, 1, 8, 0);
    dm->gameData().dailyRewards = dm->dailyRewardData.saveDataList();
    ASSERT_TRUE(CheckAndClaimAt(WallTime::FromCivil(2026, 3, 2, 8, 0)));
    EXPECT_EQ(dm->gameData().dayLogin, int32_t(bikeDay + 1));
    EXPECT_EQ(dm->gameData().currentBikeIndex, 1) << "an owned bike is not selected again";
}

TEST_F(DailyRulesTest, DayStatesForTheCalendar) {
    std::vector<DailyRewardItem> days(5);
    for (int i = 0; i < 5; ++i)
        days[size_t(i)].index = i + 1;
    // Slot 2 is today's when two days are claimed, and its record already says claimed.
    days[2].clampType = ClampType::CLAMPED;
    int today = -1;
    auto s = DailyRules::DayStates(days, 2, true, &today);
    EXPECT_EQ(today, 2);
    EXPECT_EQ(s, (std::vector<ClampType>{ClampType::CLAMPED, ClampType::CLAMPED, ClampType::CLAMPED,
                                         ClampType::LOCK, ClampType::LOCK}))
        << "a claimed record stays claimed on today's slot";
    // The same records without a claim to make: today goes from 2 back to -1, and slot 2 is locked
    // although its record is CLAMPED.
    s = DailyRules::DayStates(days, 2, false, &today);
    EXPECT_EQ(today, -1);
    EXPECT_EQ(s[2], ClampType::LOCK);
}

}  // namespace
