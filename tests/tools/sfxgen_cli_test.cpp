// The command line the build drives: sfxgen OUT_DIR [NAME...] and sfxgen --list.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "clips/clips.hpp"
#include "sfxgen_test_support.hpp"

namespace {

using sfxtest::runCli;
using sfxtest::ScratchDir;

// Lists names without their folders, sorted because directory_iterator gives no fixed order.
// Throws if the folder does not exist.
std::vector<std::string> filesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SfxgenCli, ListPrintsEveryClipNameOnItsOwnLine) {
    const auto result = runCli({"--list"});
    EXPECT_EQ(result.exitCode, 0);
    std::string expected;
    // Built in table order, so the listing must keep that order and end its last line with a
    // newline too.
    for (const auto& clip : flipline::sfx::allClips())
        expected += std::string(clip.name) + "\n";
    EXPECT_EQ(result.out, expected);
}

TEST(SfxgenCli, WritesOnlyTheNamedClips) {
    ScratchDir dir;
    const auto out = dir.path() / "nested" / "audio";  // made if missing
    const auto result = runCli({out.string(), "coin", "click"});
    // Stops here on failure, as filesIn would throw on a folder that was not made.
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(filesIn(out), (std::vector<std::string>{"click.wav", "coin.wav"}));
}

TEST(SfxgenCli, UnknownNameFailsBeforeWritingAnything) {
    ScratchDir dir;
    // The bad name comes after a good one, so a tool that checked names as it went would already
    // have left coin.wav behind.
    const auto result = runCli({dir.path().string(), "coin", "cion"});
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.err.find("cion"), std::string::npos) << "should name the bad clip";
    EXPECT_TRUE(filesIn(dir.path()).empty());
}

TEST(SfxgenCli, NoArgumentsIsAUsageError) {
    const auto result = runCli({});
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.err.find("usage"), std::string::npos);
}

TEST(SfxgenCli, UnwritableFolderIsReportedNotThrown) {
    ScratchDir dir;
    const auto blocker = dir.path() / "file";
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // run. A folder cannot be created beneath a regular file.
    std::ofstream(blocker) << "not a folder";
    // runCli catches nothing, so an escaping exception would fail the test here.
    const auto result = runCli({(blocker / "audio").string(), "click"});
    EXPECT_NE(result.exitCode, 0);
    EXPECT_FALSE(result.err.empty());
}

}  // namespace
