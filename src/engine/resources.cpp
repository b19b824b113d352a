/*
 * Looks up asset files in an ordered list of root folders kept as a service of the current
 * runtime. FindFile stops at the first root that has the file, while ListFiles walks them all and
 * merges the results. SetRoots replaces the whole list, which later lookups then use.
 */
#include "engine/resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/runtime.h"

#ifndef FLIPLINE_ASSETS_DIR
#define FLIPLINE_ASSETS_DIR "assets"
#endif
#ifndef FLIPLINE_GENERATED_ASSETS_DIR
#define FLIPLINE_GENERATED_ASSETS_DIR "build/assets"
#endif

namespace engine {

namespace {

struct ResourceRoots {
    std::vector<std::string> roots;
    ResourceRoots() {
        const char* a = std::getenv("FLIPLINE_ASSETS");
        const char* g = std::getenv("FLIPLINE_GENERATED_ASSETS");
        // A variable that is set but empty counts as unset and falls back to the build-time
        // folder.
        roots.push_back(a && *a ? a : FLIPLINE_ASSETS_DIR);
        roots.push_back(g && *g ? g : FLIPLINE_GENERATED_ASSETS_DIR);
    }
};

ResourceRoots& Roots() {
    return Runtime::Current().Service<ResourceRoots>();
}

}  // namespace

std::optional<std::string> Resources::FindFile(const std::string& rel) {
    // With an error code passed in, a missing path makes the check return false instead of
    // throwing.
    std::error_code ec;
    for (auto& root : Roots().roots) {
        auto p = std::filesystem::path(root) / rel;
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return std::nullopt;
}

std::vector<std::string> Resources::ListFiles(const std::string& folder) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    std::error_code ec;
    for (auto& root : Roots().roots) {
        auto dir = std::filesystem::path(root) / folder;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        std::vector<std::filesystem::path> files;
        for (auto& e : std::filesystem::directory_iterator(dir, ec))
            if (e.is_regular_file()) files.push_back(e.path());
        // Directory order is unspecified, so names are sorted, but within each root only: b.png in
        // the first root comes before a.png from the second, and a second b.png is dropped.
        std::sort(files.begin(), files.end());
        for (auto& f : files)
            if (seen.insert(f.filename().string()).second) out.push_back(f.string());
    }
    return out;
}

void Resources::SetRoots(std::vector<std::string> roots) {
    Roots().roots = std::move(roots);
}

const std::vector<std::string>& Resources::roots() {
    return Roots().roots;
}

}  // namespace engine
