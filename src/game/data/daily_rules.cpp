/*
 * Decides when a calendar day opens and carries out the claim. RunDailyCheck sets the manager's
 * claim flag, DayStates turns that flag and dayLogin into a state per day, and ClaimDay accepts
 * only a day already marked CANCLAMP in the working calendar. dayLogin counts claimed days, so it
 * is also the zero-based position of the next one.
 */
#include "game/data/daily_rules.h"

#include "game/data/data_manager.h"

namespace flipline::DailyRules {

bool IsNewDay(engine::Ticks lastLogin, engine::Ticks now) {
    using engine::WallTime;
    // A claim at 23:50 opens the next day ten minutes later, because only dates are compared.
    return WallTime::DateOf(now) >= WallTime::DateOf(lastLogin + engine::kTicksPerDay);
}

bool RunDailyCheck(DataManager& dm, engine::Ticks now) {
    GameData& g = dm.gameData();
    dm.canClaimDailyReward = false;
    if (g.dayLogin == 0) {
        g.freeSpin = 1;
        dm.canClaimDailyReward = true;
        return true;
    }
    if (!IsNewDay(g.lastLogin, now)) return false;
    g.freeSpin = 1;
    const auto& days = dm.dailyRewardData.rewards;
    // With dayLogin 2, next is 2, the third day. Both lists are bounds-checked, since the saved
    // one may be shorter than the calendar.
    size_t next = static_cast<size_t>(g.dayLogin);
    if (next < days.size() && next < g.dailyRewards.size() &&
        g.dailyRewards[next].clampType == ClampType::LOCK) {
        dm.canClaimDailyReward = true;
        return true;
    }
    return false;
}

std::vector<ClampType> DayStates(const std::vector<DailyRewardItem>& days, int32_t dayLogin,
                                 bool canClaim, int* today) {
    std::vector<ClampType> out;
    if (today) *today = -1;
    for (size_t i = 0; i < days.size(); ++i) {
        const DailyRewardItem& d = days[i];
        // With dayLogin 2 and canClaim true, days 1 and 2 give CLAMPED, day 3 CANCLAMP and later
        // days LOCK. Without canClaim, day 3 stays LOCK.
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
    if (day >= days.size() || days[day].clampType != ClampType::CANCLAMP) return false;
    DailyRewardItem& d = days[day];
    GameData& g = dm.gameData();
    // The day is closed before the reward is granted, because the currency calls save at once and
    // that save must already hold the claim.
    d.clampType = ClampType::CLAMPED;
    g.dayLogin += 1;
    g.lastLogin = now;
    switch (d.Type) {
        case DailyRewardType::SOFT:
            dm.OnSoftCurrencyChanged(d.amount);
            break;
        case DailyRewardType::HARD:
            dm.OnHardCurrencyChanged(d.amount, true);
            break;
        case DailyRewardType::NEWCAR:
            for (BikeData& b : dm.bikeDatas.listBike)
                if (b.index == d.amount) {
                    if (!b.isOwner) {
                        b.isOwner = true;
                        g.currentBikeIndex = b.index;
                    }
                    break;
                }
            break;
        case DailyRewardType::NEWCHARACTER:
            for (CharacterData& c : dm.characterDatas.listCharacter)
                if (c.index == d.amount) {
                    if (!c.isOwner) {
                        c.isOwner = true;
                        g.currentCharacterIndex = c.index;
                    }
                    break;
                }
            break;
    }
    // Bike and rider rewards, and an amount of zero, have not been saved by the cases above.
    dm.Save();
    return true;
}

}  // namespace flipline::DailyRules
