/*
 * Turns the command line into WAV files. The first argument is either an option or the output
 * directory, and any further ones name clips. Names are resolved to entries of the clip table
 * before the directory is created, then the clips are rendered and written one by one. The exit
 * code is 0 on success, 1 when rendering or writing throws, and 2 for a bad command line.
 */
#include "cli.hpp"

#include <exception>
#include <filesystem>
#include <vector>

#include "clips/clips.hpp"
#include "synth/wav.hpp"

namespace flipline::sfx {
namespace {

constexpr const char* kUsage =
    "usage: sfxgen OUT_DIR [NAME...]   write all clips, or only the named ones, as NAME.wav\n"
    "       sfxgen --list              print the clip names\n";

void listClips(std::ostream& out) {
    for (const ClipInfo& clip : allClips())
        out << clip.name << '\n';
}

// Resolves every name before writing anything, so a typo never leaves a half-written set.
bool selectClips(std::span<const std::string> names, std::vector<const ClipInfo*>& selected,
                 std::ostream& err) {
    if (names.empty()) {
        for (const ClipInfo& clip : allClips())
            selected.push_back(&clip);
        return true;
    }
    bool allKnown = true;
    for (const std::string& name : names) {
        const ClipInfo* clip = findClip(name);
        if (clip == nullptr) {
            err << "sfxgen: unknown clip '" << name << "' (see sfxgen --list)\n";
            allKnown = false;
        }
        // An unknown name adds a null pointer, so the list may be used only when the result is
        // true. The loop carries on regardless, to report all unknown names in one run.
        selected.push_back(clip);
    }
    return allKnown;
}

}  // namespace

int runSfxgen(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    // Help that was asked for goes to `out` with code 0; a call without arguments gets the same
    // text on `err` with code 2.
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        (args.empty() ? err : out) << kUsage;
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "--list") {
        listClips(out);
        return 0;
    }
    std::vector<const ClipInfo*> selected;
    // With just a directory given, the subspan is empty, which selects every clip.
    if (!selectClips(args.subspan(1), selected, err)) return 2;

    const std::filesystem::path outDir(args[0]);
    try {
        std::filesystem::create_directories(outDir);
        // Files already written stay in place if a later clip throws.
        for (const ClipInfo* clip : selected) {
            writeWavFile(outDir / (std::string(clip->name) + ".wav"), clip->render());
        }
    } catch (const std::exception& e) {
        err << "sfxgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace flipline::sfx
