// Clips from files: lookup by name, decoding to the mixer's format, the per-run cache, and the
// paths that find nothing.
#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "engine/audio/detail/mix_state.h"
#include "engine/log.h"

namespace {

using namespace engine;
using audio_test::AudioTest;
using audio_test::kRate;
using audio_test::WriteWav16;

// Each test writes the files it needs under `assets`, the root that lookups start from, then loads
// them by a name relative to that root.
class AudioClipLoad : public AudioTest {
  protected:
    std::filesystem::path AssetPath(const std::string& rel) {
        return std::filesystem::path(assets) / rel;
    }
};

// Asked for without an extension, the clip is found as blip.wav, and its name() is the bare file
// name with neither folder nor extension.
TEST_F(AudioClipLoad, MonoWavDecodesToFloatSamples) {
    std::vector<float> samples = {0.0f, 0.5f, -0.5f, 0.25f, -1.0f, 1.0f};
    WriteWav16(AssetPath("audio/blip.wav"), samples, 1, kRate);

    auto clip = AudioClip::Load("audio/blip");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "blip");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), kRate);
    EXPECT_EQ(clip->samples(), 6);
    EXPECT_NEAR(clip->length(), 6.0f / kRate, 1e-9f);
    ASSERT_EQ(clip->data().size(), samples.size());
    // The tolerance is two 16-bit steps: 1.0 is stored as 32767 and reads back as 32767/32768, so
    // an exact match with the input is not possible.
    for (size_t i = 0; i < samples.size(); ++i)
        EXPECT_NEAR(clip->data()[i], samples[i], 1.0f / 16384) << "sample " << i;
    // At the mixer's rate a 16-bit file is kept as it is, in half the memory of floats, and
    // reads back exactly as the file's values.
    const audio_detail::ClipData& kept = *clip->clipData();
    EXPECT_EQ(kept.pcm.size(), samples.size());
    EXPECT_TRUE(kept.samples.empty());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Writing scales by 32767 and reading divides by 32768. For 0.5 that is 16383.5, rounded
        // to 16384, which reads back as 0.5; 1.0 reads back as 0.99997. Dividing by a power of two
        // is exact in float, so EXPECT_EQ is fair here.
        float file = float(std::lround(samples[i] * 32767.0f)) / 32768.0f;
        EXPECT_EQ(clip->data()[i], file) << "sample " << i;
    }
}

TEST_F(AudioClipLoad, OtherRatesAreResampledKeepingLengthAndChannels) {
    // One second of stereo at 22.05 kHz: left a 441 Hz tone, right silent.
    const int rate = 22050;
    std::vector<float> stereo;
    // Samples are interleaved, so every tone value is followed by a zero for the right channel.
    for (float v : audio_test::Sine(441.0, rate, 0.5f, rate)) {
        stereo.push_back(v);
        stereo.push_back(0.0f);
    }
    WriteWav16(AssetPath("audio/low.wav"), stereo, 2, rate);

    auto clip = AudioClip::Load("audio/low.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), kRate);
    EXPECT_NEAR(clip->length(), 1.0f, 0.01f);
    // The tone survives the conversion: its level and its period at the new rate.
    float leftPeak = 0.0f, rightPeak = 0.0f;
    int crossings = 0;
    const auto& d = clip->data();
    // Frame f has its left sample at 2f and its right one at 2f + 1. A thousand frames at either
    // end are left out so that edge effects of the resampling do not count.
    for (int f = 1000; f < clip->samples() - 1000; ++f) {
        leftPeak = std::max(leftPeak, std::fabs(d[size_t(f) * 2]));
        rightPeak = std::max(rightPeak, std::fabs(d[size_t(f) * 2 + 1]));
        if (d[size_t(f - 1) * 2] < 0.0f && d[size_t(f) * 2] >= 0.0f) ++crossings;
    }
    EXPECT_NEAR(leftPeak, 0.5f, 0.02f);
    EXPECT_LT(rightPeak, 0.01f);
    // With 44100 frames at 44100 Hz this is 441 * 42100 / 44100 = 421 periods. Samples merely
    // relabelled with the new rate would show about twice the crossings expected for their number
    // of frames.
    const int expected = 441 * (clip->samples() - 2000) / kRate;
    EXPECT_NEAR(crossings, expected, 2);
}

TEST_F(AudioClipLoad, SameFileIsDecodedOnceAndSharedUntilUnused) {
    WriteWav16(AssetPath("audio/coin.wav"), audio_test::Constant(0.5f, 100), 1, kRate);
    auto a = AudioClip::Load("audio/coin");
    // The cache goes by the file found, not the name asked for, so both spellings must give the
    // same object.
    auto b = AudioClip::Load("audio/coin.wav");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(AudioClip::cachedCount(), 1);

    EXPECT_EQ(AudioClip::UnloadUnused(), 0);  // still held here
    // A weak pointer watches the clip without keeping it in use; both strong ones have to go
    // before UnloadUnused may drop it.
    std::weak_ptr<AudioClip> watch = a;
    a.reset();
    b.reset();
    EXPECT_EQ(AudioClip::UnloadUnused(), 1);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(AudioClip::cachedCount(), 0);
    EXPECT_NE(AudioClip::Load("audio/coin"), nullptr);
}

TEST_F(AudioClipLoad, ClipHeldByASourceSurvivesUnloadUnused) {
    WriteWav16(AssetPath("audio/loop.wav"), audio_test::Constant(0.5f, 100), 1, kRate);
    // The test keeps no pointer of its own, so only the source holds the clip. Had the cache let
    // go of it, the later Load would decode a second object and the comparison would fail.
    auto* s = MakeSource(AudioClip::Load("audio/loop"));
    EXPECT_EQ(AudioClip::UnloadUnused(), 0);
    EXPECT_EQ(s->clip(), AudioClip::Load("audio/loop"));
}

TEST_F(AudioClipLoad, LaterRootsAreSearchedAndTheFirstWins) {
    auto second = testing_support::MakeTempDir("audio-second");
    // The order of the roots is their priority.
    Resources::SetRoots({assets, second});
    WriteWav16(std::filesystem::path(second) / "audio/only_here.wav",
               audio_test::Constant(0.1f, 10), 1, kRate);
    WriteWav16(AssetPath("audio/both.wav"), audio_test::Constant(0.1f, 10), 1, kRate);
    // This copy is 20 frames long against 10 in the first root, so the length tells which file was
    // loaded.
    WriteWav16(std::filesystem::path(second) / "audio/both.wav", audio_test::Constant(0.1f, 20), 1,
               kRate);

    auto only = AudioClip::Load("audio/only_here");
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(only->samples(), 10);
    auto both = AudioClip::Load("audio/both");
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->samples(), 10);

    auto all = AudioClip::LoadAll("audio");
    // A name present in both roots is listed once, as the first root's clip.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name(), "both");
    EXPECT_EQ(all[0], both);  // shares the cache with Load
    EXPECT_EQ(all[1]->name(), "only_here");
    std::error_code ec;
    std::filesystem::remove_all(second, ec);
}

TEST_F(AudioClipLoad, LoadAllSkipsFilesThatAreNotSound) {
    WriteWav16(AssetPath("sfx/a.wav"), audio_test::Constant(0.1f, 10), 1, kRate);
    std::ofstream(AssetPath("sfx/readme.txt")) << "not a sound";
    auto all = AudioClip::LoadAll("sfx");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->name(), "a");
    EXPECT_TRUE(AudioClip::LoadAll("no_such_folder").empty());

    // Files left out by name are not even decoded.
    WriteWav16(AssetPath("sfx/music_long.wav"), audio_test::Constant(0.1f, 10), 1, kRate);
    int before = AudioClip::cachedCount();
    // The filter sees the bare name and returns true to keep a file. The count would rise from 1
    // to 2 if music_long were decoded first and dropped afterwards.
    auto effects =
        AudioClip::LoadAll("sfx", [](const std::string& name) { return name != "music_long"; });
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->name(), "a");
    EXPECT_EQ(AudioClip::cachedCount(), before);
}

TEST_F(AudioClipLoad, MissingOrBrokenFilesGiveNullAndOneWarning) {
    // An ofstream does not create folders, so the directory must exist before the files are
    // written.
    std::filesystem::create_directories(AssetPath("audio"));
    std::ofstream(AssetPath("audio/broken.wav")) << "RIFF but not really a wave file";
    std::ofstream(AssetPath("audio/empty.ogg"));
    // The text begins with the real Ogg page marker, so the failure has to come from decoding, not
    // from a look at the first bytes.
    std::ofstream(AssetPath("audio/fake.ogg")) << "OggS and then nothing that decodes";
    // A name that matches no file is reported as it was asked for; a file that was found but
    // cannot be decoded is reported by its file name.
    struct Case {
        const char* name;
        const char* inWarning;
    };
    const Case cases[] = {{"audio/nothing", "audio/nothing"},
                          {"audio/broken", "broken.wav"},
                          {"audio/empty", "empty.ogg"},
                          {"audio/fake", "fake.ogg"}};
    for (const Case& c : cases) {
        // A fresh capture for each case keeps the earlier warnings out of the count.
        LogCapture log;
        EXPECT_EQ(AudioClip::Load(c.name), nullptr) << c.name;
        auto lines = log.lines();
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_EQ(lines[0].level, LogLevel::Warning);
        EXPECT_NE(lines[0].text.find(c.inWarning), std::string::npos) << lines[0].text;
    }
    // Failed loads leave no entry behind in the cache.
    EXPECT_EQ(AudioClip::cachedCount(), 0);
}

TEST_F(AudioClipLoad, AbsolutePathsAreReadDirectly) {
    auto path = AssetPath("elsewhere/tone.wav");
    WriteWav16(path, audio_test::Constant(0.25f, 50), 1, kRate);
    auto clip = AudioClip::Load(path.string());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->samples(), 50);
}

TEST_F(AudioClipLoad, ClipsMadeInCodeAreConverted) {
    auto mono = AudioClip::Create("beep", audio_test::Constant(0.3f, 4410), 1, kRate);
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->samples(), 4410);
    // 0.3 has no exact 16-bit value: the nearest, 9830/32768, is 0.299988 and would fail this
    // check. Clips made in code must therefore stay floats.
    EXPECT_FLOAT_EQ(mono->data()[100], 0.3f);  // same rate: bit-exact

    auto half = AudioClip::Create("half", audio_test::Constant(0.3f, 22050, 2), 2, 22050);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->channels(), 2);
    // The count given to Constant is in frames: 22050 stereo frames last one second, while 22050
    // single values would last only half of one.
    EXPECT_NEAR(half->length(), 1.0f, 0.01f);

    LogCapture log;
    // Zero channels are refused with null and a warning that names the clip.
    EXPECT_EQ(AudioClip::Create("bad", {0.1f}, 0, kRate), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "bad"));
    EXPECT_EQ(AudioClip::cachedCount(), 0);  // made clips are not cached
}

// The clips the build synthesises, when this build has made them.
TEST(AudioGeneratedClips, EngineLoopAndClickLoad) {
    // The driver must be chosen before the Runtime starts, and being declared first it is also
    // restored last, after the Runtime has gone.
    audio_test::EnvOverride driver("SDL_AUDIODRIVER", "dummy");
    auto dir = testing_support::MakeTempDir("audio-gen");
    engine::Runtime rt(testing_support::TestOptions(dir));
    if (!Resources::FindFile("audio/engine.wav") || !Resources::FindFile("audio/click.wav"))
        GTEST_SKIP() << "the generated clips are not built";
    auto engineLoop = AudioClip::Load("audio/engine");
    auto click = AudioClip::Load("audio/click");
    ASSERT_NE(engineLoop, nullptr);
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(engineLoop->name(), "engine");
    EXPECT_NEAR(engineLoop->length(), 1.6f, 0.05f);
    EXPECT_NEAR(click->length(), 0.04f, 0.02f);
    EXPECT_EQ(engineLoop->frequency(), kRate);

    float peak = 0.0f;
    for (float v : engineLoop->data())
        peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 1.0f);
    // Looped on a source, the wrap from its last frame to its first is no bigger a step in the
    // output than any step inside the clip.
    const auto& d = engineLoop->data();
    const size_t ch = size_t(engineLoop->channels());
    float largestStep = 0.0f;
    // Steps are taken between neighbouring frames of the first channel, so the index moves by the
    // channel count.
    for (size_t i = ch; i < d.size(); i += ch)
        largestStep = std::max(largestStep, std::fabs(d[i] - d[i - ch]));
    auto* go = GameObject::Create("bike");
    auto* s = go->AddComponent<AudioSource>();
    s->setClip(engineLoop);
    s->setLoop(true);
    s->Play();
    // The extra 4410 frames carry the capture past the end of the clip, so the wrap lies inside
    // it.
    auto mix = AudioSystem::Get().RenderForTest(engineLoop->samples() + 4410);
    float worst = 0.0f;
    // The mix is stereo whatever the clip is, hence two values per frame; only the left is
    // followed.
    for (size_t f = 1; f < mix.size() / 2; ++f)
        worst = std::max(worst, std::fabs(mix[f * 2] - mix[(f - 1) * 2]));
    EXPECT_LE(worst, largestStep + 1e-5f);
    EXPECT_GT(audio_test::Peak(mix, engineLoop->samples()), 0.05f);  // still sounding past the wrap
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
