#pragma once
// The player record in the save file's format: one object graph as the standard .NET binary
// formatter writes it, with the game's classes in the library kGameLibrary.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/data/save_records.h"

namespace flipline {

inline constexpr const char* kGameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

struct SaveFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<uint8_t> EncodeGameData(const GameData& data);
// Throws SaveFormatError for a damaged stream, a root of another class or a missing member.
GameData DecodeGameData(std::span<const uint8_t> bytes);

}  // namespace flipline
