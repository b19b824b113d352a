#include "services/event_files.h"

#include <algorithm>
#include <filesystem>

namespace services {

namespace fs = std::filesystem;

std::string EventsFileIn(const std::string& dataFolder) {
    return (fs::path(dataFolder) / "analytics" / "events.jsonl").string();
}

std::string RotatedEventsFile(const std::string& path, int n) {
    fs::path p(path);
    // Built piece by piece: GCC 12 warns falsely on `"." + std::to_string(n)`.
    std::string name = p.stem().string();
    name += '.';
    name += std::to_string(n);
    name += p.extension().string();
    return (p.parent_path() / name).string();
}

std::vector<std::string> EventFileHistory(const std::string& path) {
    std::vector<std::string> files;
    std::error_code ec;
    // Rotation numbers are contiguous from 1, so the first gap ends the history.
    for (int n = 1;; ++n) {
        std::string older = RotatedEventsFile(path, n);
        if (!fs::exists(older, ec)) break;
        files.push_back(older);
    }
    std::reverse(files.begin(), files.end());
    files.push_back(path);
    return files;
}

}  // namespace services
