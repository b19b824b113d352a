#pragma once
// Internal: an append-only text file that moves itself aside when it would grow past a size
// limit: events.jsonl -> events.1.jsonl -> events.2.jsonl …, dropping the oldest kept file.
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace services::detail {

class RotatingFile {
  public:
    // `keep` older files are kept (0: the full file is simply discarded).
    RotatingFile(std::string path, uint64_t limitBytes, int keep);

    // Appends `line` and a newline. A single line longer than the limit still goes into a file
    // of its own. False when the file cannot be opened or written (`error()` says why).
    bool AppendLine(std::string_view line);
    void Flush();
    const std::string& error() const { return error_; }

  private:
    bool EnsureOpen();
    void Rotate();

    std::string path_;
    uint64_t limit_;
    int keep_;
    std::ofstream out_;
    uint64_t size_ = 0;
    std::string error_;
};

}  // namespace services::detail
