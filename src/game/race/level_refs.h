#pragma once
// Finds the object a level reference names, at run time (see level_schema.h for the paths).
#include <string>
#include <vector>

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace flipline {

// Splits "a/b/../c" into its names; a leading '/' gives a first entry of "/".
std::vector<std::string> SplitRefPath(const std::string& path);

// Null for an empty path or when nothing is there.
engine::Transform* ResolveRef(const engine::Transform* from, const std::string& path);
engine::Transform* ResolveRef(const engine::Component& from, const std::string& path);

// The object a leading '/' starts from: the nearest one up the tree carrying a Level, else the
// topmost.
engine::Transform* LevelRootOf(const engine::Transform* t);

}  // namespace flipline
