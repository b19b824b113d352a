/*
 * Gathers everything one race needs into a self-contained RaceSelection, either from the player's
 * loaded data or by number from the catalogues on disk. Both paths fill the struct by assignment,
 * so later changes to the source don't reach a race already chosen. ShippedCatalogues reads the
 * files on first use and keeps them for the running engine.
 */
#include "game/race/race_selection.h"

#include <memory>
#include <stdexcept>

#include "engine/resources.h"
#include "engine/runtime.h"
#include "game/data/data_manager.h"

namespace flipline {

namespace {

struct ShippedCatalogueCache {
    std::unique_ptr<Catalogues> catalogues;
};

// Finds the bikes file and cuts its name and the separator off the path: "root/data/b.json" with a
// six-character name gives 16 - 6 - 1 = 9 characters, "root/data". Without the file, a path
// relative to the working directory is used.
std::string DataFolder() {
    auto probe = engine::Resources::FindFile(std::string("data/") + catalogue_file::kBikes);
    if (!probe) return "assets/data";
    return probe->substr(0, probe->size() - std::string(catalogue_file::kBikes).size() - 1);
}

}  // namespace

std::optional<RaceSelection> SelectionFromData(DataManager& data) {
    if (!data.isLoaded) return std::nullopt;
    LevelData* level = data.currentLevel();
    // Checked before currentBike and currentCharacter are asked, since an empty list has nothing
    // to choose from.
    if (!level || data.bikeDatas.listBike.empty() || data.characterDatas.listCharacter.empty())
        return std::nullopt;
    RaceSelection s;
    s.levelIndex = data.gameData().currentLevelIndex;
    s.level = *level;
    s.bike = data.currentBike();
    s.rider = data.currentCharacter();
    s.playerLevel = data.gameData().playerLevel;
    s.colors = data.colorList;
    s.rims = data.rimList;
    s.wheels = data.wheelList;
    return s;
}

RaceSelection SelectionFromCatalogues(const Catalogues& c, int levelIndex, int bikeIndex,
                                      int riderIndex) {
    // The replay passes are appended to a copy, because `c` may be the shared cache. The range
    // check below uses the extended list.
    LevelDatas levels = c.levels;
    AppendReplayPasses(c.levels, levels, 6);
    if (levelIndex < 1 || levelIndex > static_cast<int>(levels.listLevel.size()))
        throw std::out_of_range("no level " + std::to_string(levelIndex) + " (1.." +
                                std::to_string(levels.listLevel.size()) + ")");
    if (bikeIndex < 1 || bikeIndex > static_cast<int>(c.bikes.listBike.size()))
        throw std::out_of_range("no bike " + std::to_string(bikeIndex) + " (1.." +
                                std::to_string(c.bikes.listBike.size()) + ")");
    if (riderIndex < 1 || riderIndex > static_cast<int>(c.characters.listCharacter.size()))
        throw std::out_of_range("no rider " + std::to_string(riderIndex) + " (1.." +
                                std::to_string(c.characters.listCharacter.size()) + ")");
    RaceSelection s;
    s.levelIndex = levelIndex;
    s.level = levels.listLevel[static_cast<size_t>(levelIndex - 1)];
    s.bike = c.bikes.listBike[static_cast<size_t>(bikeIndex - 1)];
    s.rider = c.characters.listCharacter[static_cast<size_t>(riderIndex - 1)];
    // There is no player here, so the level's number serves as the player's level.
    s.playerLevel = levelIndex;
    s.colors = c.colors;
    s.rims = c.rims;
    s.wheels = c.wheels;
    s.bike.currentColorIndex = s.bike.defaultColorIndex();
    s.bike.currentRimIndex = 1;
    s.bike.currentWheelIndex = 1;
    return s;
}

const Catalogues& ShippedCatalogues() {
    auto& cache = engine::Runtime::Current().Service<ShippedCatalogueCache>();
    // If reading throws, the cache stays empty and the next call tries again.
    if (!cache.catalogues)
        cache.catalogues = std::make_unique<Catalogues>(ReadCatalogues(DataFolder()));
    return *cache.catalogues;
}

}  // namespace flipline
