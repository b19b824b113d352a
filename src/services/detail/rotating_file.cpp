/*
 * Appends lines to a file that is opened on first use, counting its bytes in size_ so that
 * AppendLine can rotate before a line would cross the limit. A failed open or write leaves the
 * stream closed, and the next AppendLine tries to open it again.
 */
#include "services/detail/rotating_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "services/event_files.h"

namespace services::detail {

namespace fs = std::filesystem;

RotatingFile::RotatingFile(std::string path, uint64_t limitBytes, int keep)
    : path_(std::move(path)), limit_(limitBytes), keep_(keep < 0 ? 0 : keep) {}

bool RotatingFile::EnsureOpen() {
    if (out_.is_open()) return true;
    std::error_code ec;
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    out_.open(path_, std::ios::out | std::ios::app | std::ios::binary);
    if (!out_) {
        error_ = "cannot open " + path_ + ": " + std::strerror(errno);
        out_.close();
        out_.clear();
        return false;
    }
    // The file may already hold lines from an earlier run, and those count towards the limit.
    auto existing = fs::file_size(path_, ec);
    size_ = ec ? 0 : existing;
    error_.clear();
    return true;
}

void RotatingFile::Rotate() {
    out_.close();
    std::error_code ec;
    if (keep_ == 0) {
        fs::remove(path_, ec);
    } else {
        fs::remove(RotatedEventsFile(path_, keep_), ec);
        // Highest number first, so no file is renamed over one still to be moved: with keep_ at 3,
        // 2 becomes 3, then 1 becomes 2.
        for (int n = keep_ - 1; n >= 1; --n)
            fs::rename(RotatedEventsFile(path_, n), RotatedEventsFile(path_, n + 1), ec);
        fs::rename(path_, RotatedEventsFile(path_, 1), ec);
    }
    size_ = 0;
}

bool RotatingFile::AppendLine(std::string_view line) {
    if (!EnsureOpen()) return false;
    const uint64_t bytes = line.size() + 1;
    // With a limit of 100 and size_ at 90, a 9-character line and its newline just fit, while a
    // 10-character line rotates. The size_ > 0 test keeps an overlong line from rotating an empty
    // file.
    if (size_ > 0 && size_ + bytes > limit_) {
        Rotate();
        if (!EnsureOpen()) return false;
    }
    out_.write(line.data(), static_cast<std::streamsize>(line.size()));
    out_.put('\n');
    if (!out_) {
        error_ = "cannot write " + path_;
        out_.close();
        out_.clear();
        return false;
    }
    size_ += bytes;
    return true;
}

void RotatingFile::Flush() {
    if (out_.is_open()) out_.flush();
}

}  // namespace services::detail
