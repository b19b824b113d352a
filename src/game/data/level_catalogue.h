#pragma once
// The level list: authored levels followed by replay passes with tighter star times.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/item_catalogues.h"

namespace flipline {

struct LevelStarConfig {
    float star3 = 0.0f;  // a finish in less time earns three stars
    float star2 = 0.0f;
    float star1 = 0.0f;
    float timeMin = 0.0f;  // reference time of replays
};

struct LevelData : ItemDataBase {
    std::string levelTemplate;  // the level file spawned by the race
    std::string sceneName = "LevelDemo";
    LevelStarConfig levelStarConfig;
    int32_t star = 0;
};

struct LevelDatas {
    int32_t startLevel = 1;
    std::vector<LevelData> listLevel;

    void UpdateFromSaveData(int32_t playerLevel, const std::vector<LevelSaveData>* saveData);
    std::vector<LevelSaveData> saveDataList() const;
    void UnlockAll();
    // Turns this copy into replay levels of pass `time` (see DataManager::FakeLevel).
    void FakeValue(int time);
    void ForceData();
};

// Appends `passes` replay passes of the authored levels 2..N to `working`.
void AppendReplayPasses(const LevelDatas& authored, LevelDatas& working, int passes);

}  // namespace flipline
