#pragma once
// The persisted player record and the per-item records inside it. Field names and order are
// those of the save file.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/wall_time.h"
#include "game/core/enums.h"

namespace flipline {

inline constexpr int32_t kLastLoginUtc = 1;

// State of one day of the login calendar.
enum class ClampType : int32_t { CANCLAMP = 0, CLAMPED = 1, LOCK = 2 };

struct ItemSavebase {
    int32_t index = 0;
    bool isOwner = false;
    int32_t adsCount = 0;
    bool operator==(const ItemSavebase&) const = default;
};

struct CharacterSaveData : ItemSavebase {};
struct ColorSaveData : ItemSavebase {};
struct WheelSaveData : ItemSavebase {};
struct RimSaveData : ItemSavebase {};

struct UpgradeSaveItem {
    std::string name;
    int32_t id = 0;
    int32_t level = 0;
    int32_t maxLevel = 0;
    float valueBase = 0.0f;
    bool operator==(const UpgradeSaveItem&) const = default;
};

struct BikeModelSaveData : ItemSavebase {
    int32_t currentColorIndex = 0;
    int32_t currentWheelIndex = 0;
    int32_t currentRimIndex = 0;
    std::vector<UpgradeSaveItem> upgrade;
    std::vector<ColorSaveData> color;
    std::vector<WheelSaveData> wheel;
    std::vector<RimSaveData> rim;
    bool operator==(const BikeModelSaveData&) const = default;
};

struct LevelSaveData {
    int32_t index = 0;
    int32_t star = 0;
    bool operator==(const LevelSaveData&) const = default;
};

struct DailyRewardSaveData {
    int32_t index = 0;
    ClampType clampType = ClampType::LOCK;
    bool operator==(const DailyRewardSaveData&) const = default;
};

// The player record. Constructor values; a new player is passed through the defaults step.
struct GameData {
    std::string playerName = "Tavel";
    bool canShowRate = true;
    int32_t softCurrency = 0;
    int32_t hardCurrency = 0;
    int32_t currentLevelIndex = 1;
    int32_t playerLevel = 1;
    int32_t currentBikeIndex = 1;
    int32_t currentCharacterIndex = 1;
    bool chooseLang = false;
    bool chooseAge = false;
    int32_t dayLogin = 0;
    engine::Ticks lastLogin = 0;  // UTC
    // The kind the file stores beside lastLogin's ticks (its top two bits: 0 unspecified,
    // 1 UTC, 2 local, 3 ambiguous local), kept so a record is written back as it was read.
    int32_t lastLoginKind = kLastLoginUtc;
    int32_t freeSpin = 1;
    bool interStartShow = false;
    int32_t indexCount = 1;
    ControlType controlType = ControlType::Button;
    std::vector<BikeModelSaveData> bikeDatas;
    std::vector<CharacterSaveData> characterDatas;
    std::vector<DailyRewardSaveData> dailyRewards;
    std::vector<LevelSaveData> levelSaveData;
    bool firstOpen = true;
    bool operator==(const GameData&) const = default;
};

std::string_view EnumName(ClampType v);

}  // namespace flipline
