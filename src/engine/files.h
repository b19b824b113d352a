#pragma once
// File helpers shared by everything that persists data.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::files {

// Writes a temporary file beside `path`, syncs it, renames it over `path` and syncs the folder,
// so a crash leaves either the old or the new content, never a torn file. False on failure,
// with the reason in `error` when given.
bool AtomicWrite(const std::string& path, const void* data, size_t size,
                 std::string* error = nullptr);
inline bool AtomicWrite(const std::string& path, const std::string& text,
                        std::string* error = nullptr) {
    return AtomicWrite(path, text.data(), text.size(), error);
}

std::optional<std::vector<uint8_t>> ReadAll(const std::string& path);
std::optional<std::string> ReadText(const std::string& path);
bool Exists(const std::string& path);
bool EnsureDirectory(const std::string& path);
std::string Join(const std::string& a, const std::string& b);

}  // namespace engine::files
