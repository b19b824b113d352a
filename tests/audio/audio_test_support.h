/*
 * Builds the input for the audio tests and measures what comes out. Sample vectors made from a
 * formula become clips in memory or WAV files on disk, and the fixture's sources play those clips.
 * Render returns the mix as interleaved stereo, which Left, Right, Peak and RisingCrossings then
 * read by frame number. The fixture selects the dummy driver before the runtime starts and puts
 * the environment back after it has shut down.
 */
#pragma once
// Shared pieces of the audio tests: clips made in code, WAV files written to a temp folder,
// environment overrides for the SDL driver, and a fixture with a fresh runtime.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "support/runtime_fixture.h"

namespace audio_test {

constexpr int kRate = engine::AudioSystem::kSampleRate;
constexpr double kPi = 3.14159265358979323846;

// Sets (or clears) an environment variable for the life of the object.
class EnvOverride {
  public:
    EnvOverride(const char* name, const char* value) : name_(name) {
        // Copied into a string at once, because the pointer from getenv may no longer hold after
        // setenv. An unset variable leaves old_ empty, which keeps it apart from one set to an
        // empty string.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvOverride() {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    // Not copyable: a second copy would restore the old value too, at the end of its own life.
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

inline std::vector<float> Constant(float value, int frames, int channels = 1) {
    return std::vector<float>(size_t(frames) * size_t(channels), value);
}

// The phase starts at 0 and runs in frames, so 441 Hz at 44100 repeats every 100 frames. The
// result is one channel.
inline std::vector<float> Sine(double hz, int frames, float amplitude, int rate = kRate) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[size_t(i)] = amplitude * float(std::sin(2.0 * kPi * hz * i / rate));
    return s;
}

inline std::shared_ptr<engine::AudioClip> ConstantClip(float value, double seconds,
                                                       const std::string& name = "dc") {
    // Rounded, not truncated, so that a product such as 0.01 * 44100 cannot lose a frame to
    // floating-point error; tests count on 441 there.
    return engine::AudioClip::Create(name, Constant(value, int(std::lround(seconds * kRate))), 1,
                                     kRate);
}

inline std::shared_ptr<engine::AudioClip> SineClip(double hz, double seconds, float amplitude) {
    return engine::AudioClip::Create("sine", Sine(hz, int(std::lround(seconds * kRate)), amplitude),
                                     1, kRate);
}

// 16-bit PCM WAV.
inline void WriteWav16(const std::filesystem::path& path, const std::vector<float>& samples,
                       int channels, int rate) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    // Writes the bytes in host order, which is the order WAV uses on a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t dataBytes = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data chunk's header make 36.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(uint16_t(channels));
    u32(uint32_t(rate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    u32(uint32_t(rate * channels * 2));
    u16(uint16_t(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // Clamped first, as a sample beyond full scale would wrap round in 16 bits. Scaling by 32767
    // maps 1 to 32767 and -1 to -32767.
    for (float s : samples)
        u16(uint16_t(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
}

// Stereo interleaved helpers.
inline float Left(const std::vector<float>& mix, int frame) {
    return mix[size_t(frame) * 2];
}
inline float Right(const std::vector<float>& mix, int frame) {
    return mix[size_t(frame) * 2 + 1];
}
inline float Peak(const std::vector<float>& mix, int fromFrame = 0) {
    float p = 0.0f;
    // Looks at both ears from the given frame on. A start at or past the end gives 0, the same as
    // silence, so the mix must be longer than the part skipped.
    for (size_t i = size_t(fromFrame) * 2; i < mix.size(); ++i)
        p = std::max(p, std::fabs(mix[i]));
    return p;
}
// Upward zero crossings of the left channel.
inline int RisingCrossings(const std::vector<float>& mix, int fromFrame = 0) {
    int n = 0;
    // Strictly below zero, then zero or above: a sample of exactly 0 is counted once and silence
    // not at all. Starting one frame late gives each step a predecessor, so a tone's start at
    // frame 0 does not count.
    for (size_t f = size_t(fromFrame) + 1; f < mix.size() / 2; ++f)
        if (mix[(f - 1) * 2] < 0.0f && mix[f * 2] >= 0.0f) ++n;
    return n;
}

// A fresh deterministic runtime (1/60 s frames) on the dummy sound driver, with a temp folder
// that is the only resource root.
class AudioTest : public testing_support::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        assets = testing_support::MakeTempDir("audio-assets");
        engine::Resources::SetRoots({assets});
    }
    void TearDown() override {
        // The runtime goes down before its resource folder is deleted. The error_code form keeps a
        // failed clean-up from throwing.
        RuntimeTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(assets, ec);
    }

    // A source on a new object, not playing.
    engine::AudioSource* MakeSource(std::shared_ptr<engine::AudioClip> clip,
                                    const std::string& name = "speaker") {
        auto* go = engine::GameObject::Create(name);
        auto* source = go->AddComponent<engine::AudioSource>();
        // Set after the source was added to an active object, so playOnAwake finds no clip to
        // start. Passing the clip to AddComponent would play it at once. A null clip is allowed,
        // for tests of a source without one.
        source->setClip(std::move(clip));
        return source;
    }

    // Draws the next frames from the mixer without running a main-thread frame, so a source's own
    // time() stands still meanwhile.
    std::vector<float> Render(int frames) {
        return engine::AudioSystem::Get().RenderForTest(frames);
    }

    // A member and not a line in SetUp: it is built before SetUp starts the runtime and restored
    // after TearDown.
    EnvOverride driver{"SDL_AUDIODRIVER", "dummy"};
    std::string assets;
};

}  // namespace audio_test
