/*
 * Holds the rules of the garage's live catalogues: upgrade values, unlocking, default numbering
 * and the exchange with save records. UpdateFromSaveData lays a save over a catalogue that is
 * already filled, and saveDataList takes the changeable state out again. Entries are matched by
 * index, not by position, so a save survives a reordered catalogue as long as the indices stay
 * with their entries. ForceData numbers entries from 1 by position, so running it after a reorder
 * changes which saved entry each one receives.
 */
#include "game/data/item_catalogues.h"

#include <algorithm>

namespace flipline {

namespace {

// Entries absent from the save keep their present values, and saved entries without a partner are
// dropped. If the save repeats an index, the later record wins.
template <class Saved, class Entry>
void MergeEntries(const std::vector<Saved>& saved, std::vector<Entry>& entries) {
    for (const Saved& s : saved) {
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const Entry& e) { return e.index == s.index; });
        if (it == entries.end()) continue;
        it->isOwner = s.isOwner;
        it->adsCount = s.adsCount;
    }
}

// Ownership is left as it was; only the number, the name and a price of 1 are set.
template <class List>
void NumberParts(List& items, const char* prefix) {
    for (size_t i = 0; i < items.size(); ++i) {
        int32_t n = static_cast<int32_t>(i + 1);
        items[i].index = n;
        items[i].name = std::string(prefix) + std::to_string(n);
        items[i].unlockPrice = 1;
    }
}

}  // namespace

float UpgradeItem::GetcurentValue(float scaleValue) {
    if (level > maxLevel) level = maxLevel;
    return valueBase * (static_cast<float>(level) * scaleValue + 1.0f);
}

// The three statistics are found by position in the upgrade list, not by name or id, and a missing
// slot counts as 0.
float BikeData::maxSpeed(float s) {
    return upgrade.size() > 0 ? upgrade[0].GetcurentValue(s) : 0;
}
float BikeData::acceleration(float s) {
    return upgrade.size() > 1 ? upgrade[1].GetcurentValue(s) : 0;
}
float BikeData::brake(float s) {
    return upgrade.size() > 2 ? upgrade[2].GetcurentValue(s) : 0;
}

// An index outside the list is ignored. The level is not capped here; GetcurentValue brings it
// back to maxLevel when the statistic is next read.
void BikeData::ProcessUpgradeItem(int i) {
    if (i >= 0 && static_cast<size_t>(i) < upgrade.size()) ++upgrade[static_cast<size_t>(i)].level;
}

// A bike with an empty upgrade list counts as fully upgraded.
bool BikeData::isUpgradeMax() const {
    return std::all_of(upgrade.begin(), upgrade.end(),
                       [](const UpgradeItem& u) { return u.level >= u.maxLevel; });
}

void BikeData::UnlockAll() {
    isOwner = true;
    for (auto& c : color)
        c.isOwner = true;
    for (auto& w : wheel)
        w.isOwner = true;
    for (auto& r : rim)
        r.isOwner = true;
}

void BikeDatas::UnlockAll() {
    for (auto& b : listBike)
        b.UnlockAll();
}

void BikeDatas::UpdateFromSaveData(const std::vector<BikeModelSaveData>* saveData) {
    if (!saveData) return;
    for (const BikeModelSaveData& s : *saveData) {
        auto it = std::find_if(listBike.begin(), listBike.end(),
                               [&](const BikeData& b) { return b.index == s.index; });
        if (it == listBike.end()) continue;
        BikeData& b = *it;
        b.isOwner = s.isOwner;
        b.adsCount = s.adsCount;
        MergeEntries(s.wheel, b.wheel);
        MergeEntries(s.color, b.color);
        MergeEntries(s.rim, b.rim);
        // Unlike the parts above, upgrades are replaced as a whole, so the saved maxLevel and
        // valueBase override the catalogue's, and an empty saved list leaves the bike with none.
        b.upgrade.clear();
        for (const UpgradeSaveItem& u : s.upgrade)
            b.upgrade.push_back({u.name, u.id, u.level, u.maxLevel, u.valueBase});
        b.currentRimIndex = s.currentRimIndex;
        b.currentColorIndex = s.currentColorIndex;
        b.currentWheelIndex = s.currentWheelIndex;
    }
}

std::vector<BikeModelSaveData> BikeDatas::saveDataList() const {
    std::vector<BikeModelSaveData> out;
    for (const BikeData& b : listBike) {
        BikeModelSaveData s;
        s.index = b.index;
        s.isOwner = b.isOwner;
        s.adsCount = b.adsCount;
        s.currentColorIndex = b.currentColorIndex;
        s.currentWheelIndex = b.currentWheelIndex;
        s.currentRimIndex = b.currentRimIndex;
        s.color = b.color;
        s.wheel = b.wheel;
        s.rim = b.rim;
        for (const UpgradeItem& u : b.upgrade)
            s.upgrade.push_back({u.name, u.id, u.level, u.maxLevel, u.valueBase});
        out.push_back(std::move(s));
    }
    return out;
}

void BikeDatas::ForceData() {
    for (size_t i = 0; i < listBike.size(); ++i) {
        BikeData& b = listBike[i];
        int32_t n = static_cast<int32_t>(i + 1);
        b.index = n;
        b.name = "Bike " + std::to_string(n);
        b.adsCount = 0;
        b.isOwner = n <= numberBikeDefault;
        // The order must match the positions read by maxSpeed, acceleration and brake. Each
        // upgrade starts at level 0 with upgradeTime as its highest level.
        b.upgrade = {{"max_speed", 0, 0, upgradeTime, b.speedBase},
                     {"accel", 1, 0, upgradeTime, b.accelBase},
                     {"brake", 2, 0, upgradeTime, b.brakeBase}};
    }
}

void CharacterDatas::UpdateFromSaveData(const std::vector<CharacterSaveData>* saveData) {
    if (saveData) MergeEntries(*saveData, listCharacter);
}

std::vector<CharacterSaveData> CharacterDatas::saveDataList() const {
    std::vector<CharacterSaveData> out;
    for (const CharacterData& c : listCharacter) {
        CharacterSaveData s;
        s.index = c.index;
        s.isOwner = c.isOwner;
        s.adsCount = c.adsCount;
        out.push_back(s);
    }
    return out;
}

void CharacterDatas::ForceData() {
    for (size_t i = 0; i < listCharacter.size(); ++i) {
        CharacterData& c = listCharacter[i];
        int32_t n = static_cast<int32_t>(i + 1);
        c.index = n;
        c.name = "Character " + std::to_string(n);
        c.isOwner = n <= numberCharacterDefault;
        c.adsCount = 0;
    }
}

void ColorDatas::ForceData() {
    NumberParts(listItem, "Color ");
}
void RimData::ForceData() {
    NumberParts(listItem, "Rim ");
}
void WheelData::ForceData() {
    NumberParts(listItem, "Wheel ");
}

}  // namespace flipline
