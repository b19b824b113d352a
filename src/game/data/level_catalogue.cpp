/*
 * Applies saved progress to the level list and lengthens the list with replay levels. Ownership is
 * not stored per level but worked out from the player's level, so save records carry just index
 * and star. Replays must be appended before UpdateFromSaveData runs, because FakeValue leaves them
 * locked and their saved stars need an entry to land on.
 */
#include "game/data/level_catalogue.h"

#include <algorithm>

namespace flipline {

void LevelDatas::UpdateFromSaveData(int32_t playerLevel, const std::vector<LevelSaveData>* saved) {
    if (listLevel.empty()) return;
    for (LevelData& l : listLevel)
        l.isOwner = l.index <= playerLevel;
    if (!saved) return;
    for (const LevelSaveData& s : *saved) {
        auto it = std::find_if(listLevel.begin(), listLevel.end(),
                               [&](const LevelData& l) { return l.index == s.index; });
        if (it != listLevel.end()) it->star = s.star;
    }
}

std::vector<LevelSaveData> LevelDatas::saveDataList() const {
    std::vector<LevelSaveData> out;
    out.reserve(listLevel.size());
    for (const LevelData& l : listLevel)
        out.push_back({l.index, l.star});
    return out;
}

void LevelDatas::UnlockAll() {
    for (LevelData& l : listLevel)
        l.isOwner = true;
}

// With five authored levels the copy holds indices 2 to 5, so the shift is 4 per pass: pass 1
// gives 6 to 9 and pass 2 gives 10 to 13, without gaps. A timeMin of 20 sets the star limits to
// 22, 25 and 29.
void LevelDatas::FakeValue(int time) {
    int32_t authored = static_cast<int32_t>(listLevel.size());  // N - 1 after the first is gone
    for (LevelData& l : listLevel) {
        l.isOwner = false;
        l.index += time * authored;
        LevelStarConfig& c = l.levelStarConfig;
        c.star3 = c.timeMin + 2.0f;
        c.star2 = c.timeMin + 5.0f;
        c.star1 = c.timeMin + 9.0f;
    }
}

void LevelDatas::ForceData() {
    for (size_t i = 0; i < listLevel.size(); ++i) {
        LevelData& l = listLevel[i];
        int32_t n = static_cast<int32_t>(i + 1);
        l.index = n;
        l.name = "Level " + std::to_string(n);
        l.isOwner = n <= startLevel;
        l.star = 0;
    }
}

void AppendReplayPasses(const LevelDatas& authored, LevelDatas& working, int passes) {
    for (int t = 1; t <= passes; ++t) {
        // Each pass starts from a fresh copy of the authored list, so index shifts do not add up
        // from one pass to the next.
        LevelDatas pass = authored;
        if (!pass.listLevel.empty()) pass.listLevel.erase(pass.listLevel.begin());
        pass.FakeValue(t);
        working.listLevel.insert(working.listLevel.end(), pass.listLevel.begin(),
                                 pass.listLevel.end());
    }
}

}  // namespace flipline
