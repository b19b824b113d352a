/*
 * Keeps the daily calendar and the lucky spin list consistent. Claim states travel both ways
 * between the calendar and the save record, with the day's index as the key. The authoring passes
 * number entries from 1 and fill in names and currency icons.
 */
#include "game/data/daily_catalogues.h"

#include <algorithm>

namespace flipline {

// A null list changes nothing. Saved days missing from the calendar are skipped, and calendar days
// without a saved entry keep their present state.
void DailyRewardDatabase::UpdateFromSaveData(const std::vector<DailyRewardSaveData>* saved) {
    if (!saved) return;
    for (const DailyRewardSaveData& s : *saved) {
        auto it = std::find_if(rewards.begin(), rewards.end(),
                               [&](const DailyRewardItem& r) { return r.index == s.index; });
        if (it != rewards.end()) it->clampType = s.clampType;
    }
}

std::vector<DailyRewardSaveData> DailyRewardDatabase::saveDataList() const {
    std::vector<DailyRewardSaveData> out;
    for (const DailyRewardItem& r : rewards)
        out.push_back({r.index, r.clampType});
    return out;
}

void DailyRewardDatabase::ForceData() {
    for (size_t i = 0; i < rewards.size(); ++i) {
        DailyRewardItem& r = rewards[i];
        int32_t n = static_cast<int32_t>(i + 1);
        // Numbering follows list position, so reordering days changes which saved state each one
        // receives. DailyRules relies on index being position plus one.
        r.index = n;
        r.name = "Day " + std::to_string(n);
        r.clampType = ClampType::LOCK;
        if (r.Type == DailyRewardType::SOFT) r.rewardSprite = softSprite;
        if (r.Type == DailyRewardType::HARD) r.rewardSprite = hardSprite;
    }
}

void GachaData::ForceData() {
    for (size_t i = 0; i < listGacha.size(); ++i) {
        RewardModel& m = listGacha[i];
        int32_t n = static_cast<int32_t>(i + 1);
        m.name = "Item " + std::to_string(n);
        m.ID = n;
        if (m.type == GachaType::GOLD) m.icon = goldIcon;
        if (m.type == GachaType::DIAMOND) m.icon = diamondIcon;
    }
}

std::string_view EnumName(DailyRewardType v) {
    switch (v) {
        case DailyRewardType::SOFT:
            return "SOFT";
        case DailyRewardType::HARD:
            return "HARD";
        case DailyRewardType::NEWCAR:
            return "NEWCAR";
        case DailyRewardType::NEWCHARACTER:
            return "NEWCHARACTER";
    }
    // Reached only by a value outside the enum, such as 2, which has no enumerator.
    return "";
}

}  // namespace flipline
