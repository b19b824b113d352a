#pragma once
// When a day of the login calendar can be claimed, and what a claim changes.
#include <cstdint>
#include <vector>

#include "engine/wall_time.h"
#include "game/data/daily_catalogues.h"

namespace flipline {

class DataManager;

namespace DailyRules {

// A new day starts at the first UTC midnight after the last claim: today's UTC date is on or
// after the UTC date of lastLogin + 24 hours.
bool IsNewDay(engine::Ticks lastLogin, engine::Ticks now);

// Whether a day can be claimed at `now`: nothing ever claimed, or a new UTC day since the last
// claim with the next day of the calendar still locked. Refills nothing.
bool ClaimableNow(DataManager& dm, engine::Ticks now);

// The daily check of the flow: clears and sets canClaimDailyReward, restores the free spin on a
// new day (and on the very first start); true when the calendar should open.
bool RunDailyCheck(DataManager& dm, engine::Ticks now);

// The state each day shows when the calendar builds its list; `today` is the claimable day's
// position in the list or -1.
std::vector<ClampType> DayStates(const std::vector<DailyRewardItem>& days, int32_t dayLogin,
                                 bool canClaim, int* today = nullptr);

// Claims today's day (position `day` of the working calendar, which must be CANCLAMP): it
// becomes CLAMPED, dayLogin grows by one, lastLogin becomes `now`, the reward is granted
// (gold, diamonds, or the bike or rider owned and selected when not owned yet), the record
// saved and canClaimDailyReward cleared, so the calendar offers nothing more today. False, and
// nothing granted, for any other day and on the UTC day of the last claim (a day offered then
// goes back to LOCK).
bool ClaimDay(DataManager& dm, size_t day, engine::Ticks now);

}  // namespace DailyRules
}  // namespace flipline
