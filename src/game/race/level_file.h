#pragma once
// Level files (assets/levels/<name>.json): read, checked against the registered component
// types, and turned into an object template. Bad data is refused with one message that names
// the file and the object (see docs/levels.md for the format).
//
//   {"format": "flipline-level", "version": 1,
//    "pieces": {"name": {object}, ...},        // optional, this file's own pieces
//    "root": {object}}                          // carries the Level component
//
// An object: name, tag, layer (a name), active, position, rotation, scale, components
// ([{"type": ..., fields}]), children, and "piece": a piece to start from (this file's, or
// assets/levels/pieces/<name>.json), with "set": {"Type": {fields}} to change its root's
// components.
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/object_template.h"

namespace flipline {

struct LevelLoadError : std::runtime_error {
    LevelLoadError(std::string file_, std::string object_, std::string message_)
        : std::runtime_error(file_ + ": " + (object_.empty() ? "" : object_ + ": ") + message_),
          file(std::move(file_)),
          object(std::move(object_)),
          message(std::move(message_)) {}
    std::string file;
    std::string object;
    std::string message;
};

struct LevelAsset {
    std::string file;
    // The root object's name.
    std::string name;
    // The checked description with its pieces expanded and layers as numbers.
    nlohmann::json description;
    engine::ObjectTemplate levelTemplate;
};

inline constexpr const char* kLevelFolder = "levels";
inline constexpr const char* kDemoLevel = "level_demo";

// The file of a level template name, found in the resource roots.
std::optional<std::string> FindLevelFile(const std::string& levelTemplate);
// Reads and checks; throws LevelLoadError.
LevelAsset LoadLevelAsset(const std::string& levelTemplate);
LevelAsset LoadLevelFile(const std::string& path);
// `file` names the text in messages.
LevelAsset ParseLevel(const std::string& file, const std::string& text);

}  // namespace flipline
