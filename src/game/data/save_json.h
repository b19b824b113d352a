#pragma once
// The player record as JSON, for the save inspector and for writing test saves by hand.
#include <nlohmann/json.hpp>

#include "game/data/save_records.h"

namespace flipline {

nlohmann::ordered_json GameDataToJson(const GameData& d);
// Every field is required; throws std::runtime_error naming the first bad field.
GameData GameDataFromJson(const nlohmann::json& j);

}  // namespace flipline
