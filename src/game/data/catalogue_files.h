#pragma once
// The catalogues as data files (assets/data/*.json): reading, writing back (authoring tools)
// and the content check that refuses broken references.
#include <stdexcept>
#include <string>
#include <vector>

#include "game/data/daily_catalogues.h"
#include "game/data/item_catalogues.h"
#include "game/data/level_catalogue.h"

namespace flipline {

struct Catalogues {
    BikeDatas bikes;
    CharacterDatas characters;
    ColorDatas colors;
    RimData rims;
    WheelData wheels;
    LevelDatas levels;
    DailyRewardDatabase daily;
    GachaData gacha;
};

// One problem in the content: which file, which entry, what is wrong.
struct ContentProblem {
    std::string file;
    std::string entry;
    std::string message;
    std::string Text() const { return file + ": " + entry + ": " + message; }
};

struct ContentError : std::runtime_error {
    explicit ContentError(const ContentProblem& p) : std::runtime_error(p.Text()), problem(p) {}
    ContentProblem problem;
};

// The file names inside the data folder.
namespace catalogue_file {
inline constexpr const char* kBikes = "bikes.json";
inline constexpr const char* kCharacters = "characters.json";
inline constexpr const char* kColors = "colors.json";
inline constexpr const char* kRims = "rims.json";
inline constexpr const char* kWheels = "wheels.json";
inline constexpr const char* kLevels = "levels.json";
inline constexpr const char* kDaily = "daily_rewards.json";
inline constexpr const char* kGacha = "gacha.json";
}  // namespace catalogue_file

// Reads every catalogue of the folder; throws ContentError (file and entry named) on a missing
// file, malformed JSON or a field of the wrong type.
Catalogues ReadCatalogues(const std::string& folder);
// Writes them back in the same shape (authoring).
void WriteCatalogues(const Catalogues& c, const std::string& folder);
// Broken references and identities, bike tuning outside its physical ranges; empty when the
// content is sound.
std::vector<ContentProblem> CheckCatalogues(const Catalogues& c);
// The level files beside a data folder: <root>/data -> <root>/levels.
std::string LevelFolderBeside(const std::string& dataFolder);
// CheckCatalogues, and every level naming a level file that is there.
std::vector<ContentProblem> CheckContent(const Catalogues& c, const std::string& dataFolder);
// Reads and checks; throws the first problem.
Catalogues LoadCheckedCatalogues(const std::string& folder);
// Runs the authoring step (numbering, names, default ownership, upgrade lines) of every
// catalogue, as the asset tool does.
void ForceAllData(Catalogues& c);

}  // namespace flipline
