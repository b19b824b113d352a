#pragma once
// What one race is run with: the level (its number, file and star times), the bike and the
// rider, and the player's level. Taken from the player's data in the game; given by the race
// command and tests.
#include <cstdint>
#include <optional>
#include <string>

#include "game/data/catalogue_files.h"
#include "game/garage/bike_customize_item.h"

namespace flipline {

class DataManager;

struct RaceSelection {
    int32_t levelIndex = 1;
    LevelData level;
    BikeData bike;
    CharacterData rider;
    int32_t playerLevel = 1;
    // The parts the bike's fitted indices name.
    ColorDatas colors;
    RimData rims;
    WheelData wheels;

    PartCatalogues parts() const { return {&colors, &rims, &wheels}; }
};

// The player's current level, bike and rider; nothing before the data has loaded.
std::optional<RaceSelection> SelectionFromData(DataManager& data);
// By numbers (1-based) from catalogues, the bike as a new player has it (default paint, first
// rim and wheel, no upgrades); the level list includes the replay passes. Throws
// std::out_of_range naming what is not there.
RaceSelection SelectionFromCatalogues(const Catalogues& catalogues, int levelIndex,
                                      int bikeIndex = 1, int riderIndex = 1);
// The shipped catalogues (assets/data); throws ContentError when they cannot be read.
const Catalogues& ShippedCatalogues();

}  // namespace flipline
