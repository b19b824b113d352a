/*
 * Reads whole files into memory and replaces them through a temporary file. Both readers share one
 * template that opens the file, checks it and then reads it; the writer fills a hidden file beside
 * the target and renames it over the target. A damaged file can be moved aside under a
 * time-stamped name. Failures come back as false or an empty optional, with a reason where the
 * caller passed `error`, and nothing is kept between calls.
 */
#include "engine/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/wall_time.h"

namespace engine::files {

namespace {
// Returns false so that callers can report and fail in one statement. The reason is taken from
// errno, so it suits failed system calls; refusals made by this code write their own text.
bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

// "2026-12-31-01.27.18": a time that can stand in a file name.
std::string FileStamp(Ticks t) {
    std::string s = WallTime::Format(t);
    for (char& c : s)
        if (c == ' ' || c == ':') c = c == ' ' ? '-' : '.';
    return s;
}

// A bare name such as "a.json" has no parent path; "." stands in so the folder can still be opened
// and synced.
std::filesystem::path FolderOf(const std::string& path) {
    std::filesystem::path target(path);
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// Reads a whole regular file into `out` (a byte vector or a string).
template <class Buffer>
bool ReadInto(const std::string& path, Buffer& out, std::string* error, size_t limit) {
    // Non-blocking, so a pipe in the file's place cannot stall the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Fail(error, "cannot open " + path);
    struct stat st {};
    // Checks the open descriptor rather than the path, so the file examined is the one that gets
    // read.
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return Fail(error, "cannot read " + path);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        if (error) *error = path + (S_ISDIR(st.st_mode) ? " is a folder" : " is not a file");
        return false;
    }
    // Compared before the resize, so an oversized file costs no memory.
    if (static_cast<uint64_t>(st.st_size) > limit) {
        ::close(fd);
        if (error)
            *error = path + " is too large (" + std::to_string(st.st_size) + " bytes, at most " +
                     std::to_string(limit) + ")";
        return false;
    }
    out.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    // A 10-byte file fills the buffer, which then grows to 4106; the next read returns 0 and ends
    // the loop. That extra read is how growth since fstat is noticed.
    while (true) {
        if (got == out.size()) {
            // The file may have grown since fstat: read on, within the limit.
            if (out.size() >= limit) break;
            out.resize(std::min(limit, out.size() + 4096));
        }
        ssize_t n = ::read(fd, reinterpret_cast<char*>(out.data()) + got, out.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return Fail(error, "cannot read " + path);
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    // Drops the spare room, and also the gap left if the file shrank after fstat.
    out.resize(got);
    return true;
}

}  // namespace

// "saves/a.json" gives "saves/.a.json.tmp". Staying in the target's folder matters because rename
// cannot cross file systems.
std::string TemporaryPathOf(const std::string& path) {
    std::string leaf = ".";
    leaf += std::filesystem::path(path).filename().string();
    leaf += ".tmp";
    return (FolderOf(path) / leaf).string();
}

// The error code overload does not throw; a missing file and a failed removal both give false.
bool RemoveStaleTemporary(const std::string& path) {
    std::error_code ec;
    return std::filesystem::remove(TemporaryPathOf(path), ec);
}

// Tries the plain stamped name, then "-2" up to "-1000". Only a taken name leads to another try;
// any other error ends the search at once.
std::optional<std::string> KeepAside(const std::string& path, std::string* error) {
    std::string base = path + ".damaged-" + FileStamp(WallTime::UtcNow());
    for (int n = 1; n <= 1000; ++n) {
        std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        // RENAME_NOREPLACE: a name taken meanwhile is never overwritten. Folders whose file
        // system lacks it get the check and a plain rename.
        int done = ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE);
        if (done != 0 && errno == EINVAL) {
            std::error_code ec;
            // A failed check counts as taken, since the plain rename below would replace an
            // existing file. Setting EEXIST sends the loop on to the next name.
            if (std::filesystem::exists(aside, ec) || ec) {
                errno = EEXIST;
            } else {
                done = ::rename(path.c_str(), aside.c_str());
            }
        }
        if (done == 0) return aside;
        if (errno != EEXIST) {
            Fail(error, "cannot rename " + path + " to " + aside);
            return std::nullopt;
        }
    }
    if (error) *error = "every name for keeping " + path + " aside is taken";
    return std::nullopt;
}

bool AtomicWrite(const std::string& path, const void* data, size_t size, std::string* error) {
    std::filesystem::path dir = FolderOf(path);
    std::string tmp = TemporaryPathOf(path);

    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create " + tmp);
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    // write may accept fewer bytes than asked, so the pointer and the remainder advance by what it
    // took.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(tmp.c_str());
            return Fail(error, "cannot write " + tmp);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete content.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return Fail(error, "cannot sync " + tmp);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return Fail(error, "cannot replace " + path);
    }
    // Syncing the folder makes the rename itself durable. It is best effort: the new content is
    // already in place, so a failure here does not change the result.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

std::optional<std::vector<uint8_t>> ReadAll(const std::string& path, std::string* error,
                                            size_t limit) {
    std::vector<uint8_t> bytes;
    if (!ReadInto(path, bytes, error, limit)) return std::nullopt;
    return bytes;
}

std::optional<std::string> ReadText(const std::string& path, std::string* error, size_t limit) {
    std::string text;
    if (!ReadInto(path, text, error, limit)) return std::nullopt;
    return text;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// create_directories returns false for a folder that already exists, so the answer comes from
// checking afterwards.
bool EnsureDirectory(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

// An absolute `b` replaces `a`: joining "saves" and "/tmp/x" gives "/tmp/x".
std::string Join(const std::string& a, const std::string& b) {
    return (std::filesystem::path(a) / b).string();
}

}  // namespace engine::files
