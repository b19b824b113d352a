// Every clip the game loads: produced, a well-formed WAV, about the right length, audible,
// unclipped, and either click-free at both ends or, for loops, seamless at the join.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "clips/clips.hpp"
#include "sfxgen_test_support.hpp"

namespace {

using sfxtest::renderedClip;

struct ExpectedClip {
    const char* name;
    double minSeconds;
    double maxSeconds;
    bool loops;
};

// What the game asks for, with the rough lengths it was designed around.
constexpr std::array<ExpectedClip, 23> kExpectedClips = {{
    {"click", 0.03, 0.06, false},
    {"startSndFx", 0.6, 1.3, false},
    {"winSound", 1.0, 1.5, false},
    {"confetti", 1.0, 1.8, false},
    {"congratulations", 1.7, 2.6, false},
    {"crashSndFx", 0.8, 1.3, false},
    {"loseSound", 1.0, 1.5, false},
    {"flip", 0.4, 1.0, false},
    {"landing", 0.3, 0.8, false},
    {"checkPoint", 0.5, 1.2, false},
    {"hitBike", 0.2, 0.5, false},
    {"explosion", 1.3, 2.0, false},
    {"upgradeSnd", 0.6, 1.4, false},
    {"unlock", 0.8, 2.0, false},
    {"spin", 1.7, 2.5, false},
    {"coin", 0.3, 0.8, false},
    {"star", 0.4, 1.0, false},
    {"claimGift", 0.8, 1.6, false},
    {"soundNotice", 0.1, 0.4, false},
    {"soundError", 0.3, 0.6, false},
    {"engine", 1.0, 2.0, true},
    {"music_garage", 20.0, 30.0, true},
    {"music_race", 20.0, 30.0, true},
}};

constexpr double kFullScale = 32767.0;

// Lets test names and failure messages show the clip's name rather than raw bytes.
void PrintTo(const ExpectedClip& clip, std::ostream* os) {
    *os << clip.name;
}

std::vector<std::string> splitCommas(std::string_view text) {
    std::vector<std::string> out;
    std::stringstream stream{std::string(text)};
    for (std::string item; std::getline(stream, item, ',');)
        out.push_back(item);
    return out;
}

class ClipFile : public ::testing::TestWithParam<ExpectedClip> {};

TEST_P(ClipFile, HeaderAgreesWithTheData) {
    const auto& clip = renderedClip(GetParam().name);
    const auto& wav = clip.wav;
    EXPECT_EQ(wav.format, 1) << "PCM";
    EXPECT_EQ(wav.sampleRate, 44100u);
    EXPECT_EQ(wav.bitsPerSample, 16);
    EXPECT_EQ(wav.blockAlign, wav.channels * 2);
    EXPECT_EQ(wav.byteRate, wav.sampleRate * wav.blockAlign);
    EXPECT_EQ(wav.riffSize, wav.fileSize - 8);
    EXPECT_EQ(wav.dataSize, wav.fileSize - 44) << "the data chunk should fill the rest of the file";
    EXPECT_EQ(wav.dataSize % wav.blockAlign, 0u);
    // Effects are mono; the music may be stereo.
    if (std::string_view(GetParam().name).starts_with("music_")) {
        EXPECT_TRUE(wav.channels == 1 || wav.channels == 2);
    } else {
        EXPECT_EQ(wav.channels, 1);
    }
}

TEST_P(ClipFile, LengthIsAboutRight) {
    const double seconds = renderedClip(GetParam().name).wav.seconds();
    EXPECT_GE(seconds, GetParam().minSeconds);
    EXPECT_LE(seconds, GetParam().maxSeconds);
}

TEST_P(ClipFile, IsLoudButNeverClips) {
    const auto& wav = renderedClip(GetParam().name).wav;
    for (const auto& channel : wav.pcm) {
        const auto [low, high] = std::minmax_element(channel.begin(), channel.end());
        const double peak =
            std::max(-static_cast<double>(*low), static_cast<double>(*high)) / kFullScale;
        EXPECT_GT(peak, 0.5) << "should be normalised to a usable level";
        EXPECT_LT(peak, 0.99) << "must keep headroom and never touch full scale";
        const std::vector<float> samples = sfxtest::toFloat(channel);
        EXPECT_GT(sfxtest::rms(samples), 0.02) << "mostly silent";
    }
}

TEST_P(ClipFile, EndsJoinCleanly) {
    const auto& wav = renderedClip(GetParam().name).wav;
    for (const auto& channel : wav.pcm) {
        const std::vector<float> samples = sfxtest::toFloat(channel);
        if (GetParam().loops) {
            // Played on repeat: the step from the last sample back to the first must look like
            // any ordinary step inside the clip, or the game would tick once per lap.
            const std::vector<double> steps = sfxtest::sortedSteps(samples);
            const double typical = steps[steps.size() * 99 / 100];
            const double seam = std::abs(static_cast<double>(samples.back()) - samples.front());
            EXPECT_LE(seam, typical) << "loop seam jumps by " << seam;
            // The slope must carry on through the seam as well, on both sides of it.
            const std::size_t n = samples.size();
            const std::vector<double> bends = sfxtest::sortedBends(samples);
            const double typicalBend = bends[bends.size() * 99 / 100];
            const double bendIn =
                std::abs(static_cast<double>(samples[0]) - 2.0 * samples[n - 1] + samples[n - 2]);
            const double bendOut =
                std::abs(static_cast<double>(samples[1]) - 2.0 * samples[0] + samples[n - 1]);
            EXPECT_LE(bendIn, typicalBend);
            EXPECT_LE(bendOut, typicalBend);
        } else {
            // Played once: start and stop at rest, or the speaker clicks.
            EXPECT_LE(std::abs(samples.front()), 0.002f);
            EXPECT_LE(std::abs(samples.back()), 0.002f);
            const double lastMs =
                sfxtest::rms(sfxtest::window(samples, wav.seconds() - 0.005, wav.seconds(), 44100));
            EXPECT_LT(lastMs, 0.02) << "still sounding when cut off";
        }
    }
}

std::string clipName(const ::testing::TestParamInfo<ExpectedClip>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(AllClips, ClipFile, ::testing::ValuesIn(kExpectedClips), clipName);

TEST(ClipTable, HoldsExactlyTheClipsTheGameLoads) {
    std::map<std::string, bool> expected;  // name -> loops
    for (const ExpectedClip& clip : kExpectedClips)
        expected.emplace(clip.name, clip.loops);
    std::map<std::string, bool> table;
    for (const auto& clip : flipline::sfx::allClips()) {
        EXPECT_TRUE(table.emplace(std::string(clip.name), clip.loops).second)
            << "listed twice: " << clip.name;
    }
    EXPECT_EQ(table, expected);
}

TEST(ClipTable, BuildGeneratesEveryClipInTheTable) {
    // The build's output list is written out by hand in CMake; it must not fall behind.
    const std::vector<std::string> built = splitCommas(SFXGEN_BUILD_CLIPS);
    std::set<std::string> table;
    for (const auto& clip : flipline::sfx::allClips())
        table.insert(std::string(clip.name));
    EXPECT_EQ(std::set<std::string>(built.begin(), built.end()), table);
}

TEST(Generation, IsByteIdenticalRunToRunAndInAnyOrder) {
    // Reproducible builds: the same source must give the same files, and a clip must not
    // depend on which clips were made before it in the same run.
    sfxtest::ScratchDir forwards;
    sfxtest::ScratchDir backwards;
    std::vector<std::string> forwardArgs = {forwards.path().string()};
    std::vector<std::string> names;
    for (const auto& clip : flipline::sfx::allClips())
        names.emplace_back(clip.name);
    forwardArgs.insert(forwardArgs.end(), names.begin(), names.end());
    std::vector<std::string> backwardArgs = {backwards.path().string()};
    backwardArgs.insert(backwardArgs.end(), names.rbegin(), names.rend());
    ASSERT_EQ(sfxtest::runCli(forwardArgs).exitCode, 0);
    ASSERT_EQ(sfxtest::runCli(backwardArgs).exitCode, 0);
    for (const std::string& name : names) {
        const auto a = sfxtest::readFile((forwards.path() / (name + ".wav")).string());
        const auto b = sfxtest::readFile((backwards.path() / (name + ".wav")).string());
        EXPECT_FALSE(a.empty()) << name;
        EXPECT_TRUE(a == b) << name << " differs between runs";
    }
}

}  // namespace
