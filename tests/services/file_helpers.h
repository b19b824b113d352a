/*
 * Reads a text file into its lines and replaces a file's contents, creating the folders above it
 * when needed.
 */
#pragma once
// Small file helpers for the service tests.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace services_test {

inline std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

inline void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary mode keeps each newline a single byte, so file contents are the same on every
    // platform.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace services_test
