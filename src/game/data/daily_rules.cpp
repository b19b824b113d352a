/*
 * Decides when the daily reward and free spin fall due, and pays the reward out. Progress lives in
 * the save as a count of claimed days and the time of the last claim; RunDailyCheck turns these
 * into the claim flag, DayStates into per-day states, and ClaimDay advances both and saves. A
 * skipped day does not reset the count.
 */
#include "game/data/daily_rules.h"

#include "game/data/data_manager.h"
#include "game/data/item_gifts.h"

namespace flipline::DailyRules {

bool IsNewDay(engine::Ticks lastLogin, engine::Ticks now) {
    using engine::WallTime;
    // Compares calendar dates, not elapsed hours: a claim at 23:50 allows another at 00:05. A
    // clock set back yields false.
    return WallTime::DateOf(now) >= WallTime::DateOf(lastLogin + engine::kTicksPerDay);
}

bool ClaimableNow(DataManager& dm, engine::Ticks now) {
    const GameData& g = dm.gameData();
    if (g.dayLogin == 0) return true;
    if (!IsNewDay(g.lastLogin, now)) return false;
    const auto& days = dm.dailyRewardData.rewards;
    // The count of claimed days doubles as the zero-based position of the next one: after 3
    // claims, entry 3 is the fourth day. Past the last entry nothing is claimable.
    size_t next = static_cast<size_t>(g.dayLogin);
    return next < days.size() && next < g.dailyRewards.size() &&
           g.dailyRewards[next].clampType == ClampType::LOCK;
}

bool RunDailyCheck(DataManager& dm, engine::Ticks now) {
    GameData& g = dm.gameData();
    if (g.dayLogin == 0 || IsNewDay(g.lastLogin, now)) g.freeSpin = 1;
    dm.canClaimDailyReward = ClaimableNow(dm, now);
    return dm.canClaimDailyReward;
}

std::vector<ClampType> DayStates(const std::vector<DailyRewardItem>& days, int32_t dayLogin,
                                 bool canClaim, int* today) {
    std::vector<ClampType> out;
    if (today) *today = -1;
    for (size_t i = 0; i < days.size(); ++i) {
        const DailyRewardItem& d = days[i];
        // Entry indexes start at 1. With dayLogin 2 and canClaim, index 3 is today's, 1 and 2 are
        // CLAMPED, and 4 onwards stay LOCK.
        if (canClaim && d.index == dayLogin + 1) {
            out.push_back(d.clampType == ClampType::LOCK ? ClampType::CANCLAMP : d.clampType);
            if (today) *today = static_cast<int>(i);
        } else {
            out.push_back(dayLogin < d.index ? ClampType::LOCK : ClampType::CLAMPED);
        }
    }
    return out;
}

bool ClaimDay(DataManager& dm, size_t day, engine::Ticks now) {
    auto& days = dm.dailyRewardData.rewards;
    // DayStates only returns its states, so the caller must have stored CANCLAMP in the entry
    // beforehand.
    if (day >= days.size() || days[day].clampType != ClampType::CANCLAMP) return false;
    GameData& g = dm.gameData();
    // One claim per UTC day, whatever the screen offers.
    if (g.dayLogin != 0 && !IsNewDay(g.lastLogin, now)) {
        days[day].clampType = ClampType::LOCK;
        dm.canClaimDailyReward = false;
        return false;
    }
    DailyRewardItem& d = days[day];
    d.clampType = ClampType::CLAMPED;
    g.dayLogin += 1;
    g.lastLogin = now;
    // Today's claim is used up: the calendar opened again today offers nothing.
    dm.canClaimDailyReward = false;
    switch (d.Type) {
        case DailyRewardType::SOFT:
            dm.OnSoftCurrencyChanged(d.amount);
            break;
        case DailyRewardType::HARD:
            dm.OnHardCurrencyChanged(d.amount, true);
            break;
        case DailyRewardType::NEWCAR:
            GiveBikeByIndex(dm, d.amount);
            break;
        case DailyRewardType::NEWCHARACTER:
            GiveRiderByIndex(dm, d.amount);
            break;
    }
    dm.Save();
    return true;
}

}  // namespace flipline::DailyRules
