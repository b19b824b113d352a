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

// The bytes of a regular file of at most `limit` bytes; nothing for a missing, unreadable or
// too large file or a folder, with the reason ("... is a folder") in `error` when given.
inline constexpr size_t kReadLimit = size_t(64) << 20;
std::optional<std::vector<uint8_t>> ReadAll(const std::string& path, std::string* error = nullptr,
                                            size_t limit = kReadLimit);
std::optional<std::string> ReadText(const std::string& path, std::string* error = nullptr,
                                    size_t limit = kReadLimit);
bool Exists(const std::string& path);

// The temporary file AtomicWrite uses for `path`. One left behind was cut short by a kill.
std::string TemporaryPathOf(const std::string& path);
// Removes that temporary file if it is there; true when there was one.
bool RemoveStaleTemporary(const std::string& path);

// Renames an unreadable `path` to "<path>.damaged-<UTC time>" (with "-2", "-3", ... after it
// when that name is taken, so an earlier kept file is never overwritten). The new path, or
// nothing with the reason.
std::optional<std::string> KeepAside(const std::string& path, std::string* error = nullptr);
bool EnsureDirectory(const std::string& path);
std::string Join(const std::string& a, const std::string& b);

}  // namespace engine::files
