#pragma once
// Where asset files are looked up: the source assets folder and the build's generated assets,
// both overridable (FLIPLINE_ASSETS / FLIPLINE_GENERATED_ASSETS or SetRoots).
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Resources {
  public:
    // First root that holds the relative path, or nothing.
    static std::optional<std::string> FindFile(const std::string& relativePath);
    // Every file under the relative folder in every root (first root wins on equal names).
    static std::vector<std::string> ListFiles(const std::string& relativeFolder);
    static void SetRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& roots();
};

}  // namespace engine
