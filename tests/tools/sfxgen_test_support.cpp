/*
 * Runs the sfxgen entry point inside the test process, with string streams for its output, and
 * reads the WAV it writes to a scratch folder into a cache shared by the tests.
 */
#include "sfxgen_test_support.hpp"

#include <unistd.h>

#include <atomic>
#include <map>
#include <sstream>
#include <stdexcept>

#include "cli.hpp"

namespace sfxtest {

ScratchDir::ScratchDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("sfxgen_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // Clears anything left by an earlier process that had the same id.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

CliResult runCli(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = flipline::sfx::runSfxgen(args, out, err);
    return {code, out.str(), err.str()};
}

const RenderedClip& renderedClip(const std::string& name) {
    // Entries are not removed, and map nodes stay put, so returned references remain valid as more
    // clips are added.
    static std::map<std::string, RenderedClip> cache;
    if (auto found = cache.find(name); found != cache.end()) return found->second;

    ScratchDir dir;
    const CliResult result = runCli({dir.path().string(), name});
    if (result.exitCode != 0)
        throw std::runtime_error("sfxgen failed for " + name + ": " + result.err);
    RenderedClip clip;
    clip.bytes = readFile((dir.path() / (name + ".wav")).string());
    clip.wav = parseWav(clip.bytes);
    clip.left = toFloat(clip.wav.pcm.at(0));
    return cache.emplace(name, std::move(clip)).first->second;
}

}  // namespace sfxtest
