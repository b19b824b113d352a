#pragma once

// Shared by the sfxgen tests: every clip comes from the command-line entry point, written to a
// scratch folder and read back with the test's own WAV reader, so the tests see exactly what
// the game will load.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sfx_analysis.hpp"

namespace sfxtest {

// A scratch folder that is removed again when the test is done with it.
class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

struct CliResult {
    int exitCode;
    std::string out;
    std::string err;
};
CliResult runCli(const std::vector<std::string>& args);

struct RenderedClip {
    std::vector<std::uint8_t> bytes;
    WavFile wav;
    std::vector<float> left;  // channel 0 as floats
};

// Renders one clip through `sfxgen DIR NAME` (once per test process) and reads it back.
const RenderedClip& renderedClip(const std::string& name);

}  // namespace sfxtest
