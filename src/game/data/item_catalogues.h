#pragma once
// The garage's catalogues: bikes, riders and the colours, rims and wheels shared by all bikes.
// Working copies of these are the live state; they turn back into save records at each save.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/enums.h"
#include "game/data/save_records.h"

namespace flipline {

struct ItemDataBase {
    std::string name;
    int32_t index = 0;
    bool isOwner = false;
    std::string itemThumb;  // picture name
    UnlockType unlockType = UnlockType::SoftCurrency;
    int32_t unlockPrice = 0;
    int32_t adsCount = 0;
};

struct BikeItemPrice {
    int32_t upgradePrice = 0;
    int32_t colorPrice = 0;
    int32_t rimPrice = 0;
    int32_t wheelPrice = 0;
};

struct UpgradeItem {
    std::string name;  // "max_speed", "accel", "brake"
    int32_t id = 0;
    int32_t level = 0;
    int32_t maxLevel = 0;
    float valueBase = 0.0f;

    // valueBase × (level × scale + 1); a level above maxLevel is first set back to it.
    float GetcurentValue(float scaleValue);
};

struct BikeData : ItemDataBase {
    std::string garageTemplate;  // model shown in the garage
    std::string raceTemplate;    // the bike spawned in a race
    int32_t _defaultColorID = 0;
    BikeItemPrice itemsPrice;
    std::vector<ColorSaveData> color;
    std::vector<WheelSaveData> wheel;
    std::vector<RimSaveData> rim;
    int32_t currentColorIndex = 0;
    int32_t currentWheelIndex = 0;
    int32_t currentRimIndex = 0;
    float speedBase = 0.0f;
    float accelBase = 0.0f;
    float brakeBase = 0.0f;
    std::vector<UpgradeItem> upgrade;  // 0 top speed, 1 acceleration, 2 brake
    // Physics tuning of the race bike and the look of its model (read by the race and garage).
    nlohmann::json tuning = nlohmann::json::object();
    nlohmann::json look = nlohmann::json::object();

    // The colour a new bike wears: _defaultColorID, where values below 2 mean colour 1.
    int32_t defaultColorIndex() const { return _defaultColorID < 2 ? 1 : _defaultColorID; }
    // Statistic values for an upgrade scale (the tuning record's upgradeScaleValue).
    float maxSpeed(float scaleValue);
    float acceleration(float scaleValue);
    float brake(float scaleValue);
    void ProcessUpgradeItem(int index);
    bool isUpgradeMax() const;
    void UnlockAll();
};

struct BikeDatas {
    int32_t numberBikeDefault = 1;
    int32_t upgradeTime = 3;
    std::vector<BikeData> listBike;

    void UnlockAll();
    void UpdateFromSaveData(const std::vector<BikeModelSaveData>* saveData);
    std::vector<BikeModelSaveData> saveDataList() const;
    void ForceData();
};

struct CharacterData : ItemDataBase {
    std::string garageTemplate;
    std::string raceTemplate;
    float healthValue = 0.0f;
    float skillValue = 0.0f;
    float rotationValue = 0.0f;
    nlohmann::json look = nlohmann::json::object();
};

struct CharacterDatas {
    int32_t numberCharacterDefault = 1;
    std::vector<CharacterData> listCharacter;

    void UpdateFromSaveData(const std::vector<CharacterSaveData>* saveData);
    std::vector<CharacterSaveData> saveDataList() const;
    void ForceData();
};

struct ColorModel : ItemDataBase {
    std::string materialGara;    // paint of the garage model
    std::string materialOnRace;  // paint of the race bike
};
struct RimModel : ItemDataBase {
    std::string rimTemplate;
};
struct WheelModel : ItemDataBase {
    std::string materialWheel;
};

struct ColorDatas {
    std::vector<ColorModel> listItem;
    void ForceData();
};
struct RimData {
    std::vector<RimModel> listItem;
    void ForceData();
};
struct WheelData {
    std::vector<WheelModel> listItem;
    WheelModel current;  // kept for the asset's shape; not read
    void ForceData();
};

}  // namespace flipline
