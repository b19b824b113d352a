#pragma once
// The save file on disk: <data folder>/<fileName>.gd.
#include <functional>
#include <optional>
#include <string>

#include "game/data/save_records.h"

namespace flipline {

class FileDataHelper {
  public:
    using ErrorHandler = std::function<void(const std::string& reason)>;

    static std::string PathOf(const std::string& fileName);
    // Writes a temporary file beside the save, syncs it and renames it over the save, so a
    // crash never leaves a torn file. Failures are logged and handed to `error`.
    static void Save(const std::string& fileName, const GameData& data, const ErrorHandler& error);
    // The record, or nothing when the file is missing or damaged. A damaged file is first
    // moved aside (to "<name>.gd.damaged-<UTC time>") so the player's bytes are never lost.
    static std::optional<GameData> Load(const std::string& fileName);
    static void Delete(const std::string& fileName);
};

}  // namespace flipline
