#pragma once
// The daily login calendar and the lucky spin's prizes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "game/core/enums.h"
#include "game/data/save_records.h"

namespace flipline {

enum class DailyRewardType : int32_t { SOFT = 0, HARD = 1, NEWCAR = 3, NEWCHARACTER = 4 };

struct DailyRewardItem {
    std::string name;
    int32_t index = 0;
    DailyRewardType Type = DailyRewardType::SOFT;
    int32_t amount = 0;  // gold or diamonds, or the bike's or rider's index
    std::string rewardSprite;
    ClampType clampType = ClampType::LOCK;
};

struct DailyRewardDatabase {
    std::vector<DailyRewardItem> rewards;
    std::string softSprite;
    std::string hardSprite;

    void UpdateFromSaveData(const std::vector<DailyRewardSaveData>* saveData);
    std::vector<DailyRewardSaveData> saveDataList() const;
    void ForceData();
};

struct RewardModel {
    std::string name = "Gold";
    int32_t ID = 0;
    GachaType type = GachaType::GOLD;
    int32_t value = 100;  // gold or diamonds, or the bike's or rider's index
    std::string thumb;
    std::string icon;
    engine::Color color = engine::Color::white();
    bool isFree = true;
};

struct GachaData {
    std::vector<RewardModel> listGacha;
    std::string goldIcon;
    std::string diamondIcon;
    void ForceData();
};

std::string_view EnumName(DailyRewardType v);

}  // namespace flipline
