#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nrbf_test {

// Mono's standard BinaryFormatter, via the oracle program in tests/nrbf/oracle, compiled with
// mcs into the build folder the first time a test asks for it.
class Oracle {
  public:
    // Null, with the reason, when mono or mcs is missing or the oracle does not compile.
    static const Oracle* instance(std::string* why_not);

    // Writes every oracle case into dir as NAME.bin and NAME.txt.
    void write_cases(const std::string& dir) const;
    // The formatter's text view of each stream, in order; throws if it refuses one.
    std::vector<std::string> views(const std::vector<std::vector<std::uint8_t>>& streams) const;
    // A fresh, empty folder for one test's files.
    std::string scratch_dir() const;

  private:
    explicit Oracle(std::string dir) : dir_(std::move(dir)) {}
    void run(const std::string& arguments) const;

    std::string dir_;
};

}  // namespace nrbf_test
