#pragma once
// The player record as JSON, for the save inspector and for writing test saves by hand.
#include <nlohmann/json.hpp>

#include "game/data/save_records.h"

namespace flipline {

// Every value exactly, so writing the JSON back gives the same record: lastLogin to the 100 ns
// with its kind (lastLoginKind), floats as their shortest exact decimal (non-finite ones as
// "Infinity", "-Infinity" or "NaN(0x...)" with their bits), and a text that is not UTF-8 as
// {"escaped": "..."} with its stray bytes as \xHH and backslashes doubled.
nlohmann::ordered_json GameDataToJson(const GameData& d);
// Every field is required but lastLoginKind (Utc); a number must fit its field. Throws
// std::runtime_error naming the first bad field.
GameData GameDataFromJson(const nlohmann::json& j);

}  // namespace flipline
