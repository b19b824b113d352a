/*
 * Reads and replaces whole files and answers simple path questions. Failures come back as false or
 * an empty optional, and AtomicWrite can also give the reason as text.
 */
#include "engine/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine::files {

namespace {
bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}
}  // namespace

bool AtomicWrite(const std::string& path, const void* data, size_t size, std::string* error) {
    namespace fs = std::filesystem;
    fs::path target(path);
    fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // For "saves/a.json" the temporary file is "saves/.a.json.tmp". It shares the target's folder
    // because rename cannot move a file across filesystems.
    std::string leaf = ".";
    leaf += target.filename().string();
    leaf += ".tmp";
    std::string tmp = (dir / leaf).string();

    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create " + tmp);
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    // write may take fewer bytes than asked, so the loop moves on by what was accepted. A size of
    // 0 skips it and leaves an empty file.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal arrived before any byte was written: try the same range again.
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(tmp.c_str());
            return Fail(error, "cannot write " + tmp);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return Fail(error, "cannot sync " + tmp);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return Fail(error, "cannot replace " + path);
    }
    // The new name lives in the folder's own data, which needs its own sync. If the folder cannot
    // be opened the result is still true, as the content is already in place.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

std::optional<std::vector<uint8_t>> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // An empty file gives an empty vector, not nullopt.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool EnsureDirectory(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // create_directories returns false for a folder that already exists, so the answer comes from
    // looking at the path afterwards.
    return std::filesystem::is_directory(path, ec);
}

std::string Join(const std::string& a, const std::string& b) {
    // An absolute b replaces a: "/data" and "/tmp/x" give "/tmp/x".
    return (std::filesystem::path(a) / b).string();
}

}  // namespace engine::files
