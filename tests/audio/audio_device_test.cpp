// The output device: none at all, the dummy driver, and the disk driver recording the mix.
// The game's view of playback must not depend on which.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "audio_test_support.h"
#include "engine/log.h"

namespace {

using namespace engine;
using audio_test::ConstantClip;
using audio_test::EnvOverride;

class AudioDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = testing_support::MakeTempDir("audio-device"); }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::unique_ptr<Runtime> Start() {
        return std::make_unique<Runtime>(testing_support::TestOptions(dir));
    }
    static AudioSource* Speaker(std::shared_ptr<AudioClip> clip) {
        auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
        s->setClip(std::move(clip));
        return s;
    }
    // The state rules the game relies on, the same with any output.
    static void ExpectPlaybackRules(Runtime& rt) {
        auto* s = Speaker(ConstantClip(0.5f, 1.0));
        s->Play();
        rt.RunFrames(30);
        EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
        EXPECT_TRUE(s->isPlaying());
        rt.RunFrames(30);
        EXPECT_FALSE(s->isPlaying());
        s->setLoop(true);
        s->Play();
        s->PlayOneShot(ConstantClip(0.2f, 0.1));
        rt.RunFrames(90);
        EXPECT_TRUE(s->isPlaying());
        EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
        EXPECT_EQ(s->playingOneShots(), 0);
        auto mix = AudioSystem::Get().RenderForTest(500);
        EXPECT_NEAR(audio_test::Left(mix, 499), 0.5f, 1e-6f);
        Object::Destroy(s->gameObject());
        rt.RunFrame();
    }

    std::string dir;
};

TEST_F(AudioDeviceTest, WithoutADeviceTheGameRunsSilentWithOneLogLine) {
    EnvOverride driver("SDL_AUDIODRIVER", "no_such_sound_driver");
    LogCapture log;
    auto rt = Start();
    ExpectPlaybackRules(*rt);
    EXPECT_FALSE(AudioSystem::Get().deviceOpen());
    EXPECT_EQ(AudioSystem::Get().deviceDriver(), "");
    EXPECT_EQ(log.Count("[Audio]"), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no sound device"));
}

TEST_F(AudioDeviceTest, DummyDriverOpensAndLeavesTheRulesAlone) {
    EnvOverride driver("SDL_AUDIODRIVER", "dummy");
    auto rt = Start();
    EXPECT_TRUE(AudioSystem::Get().deviceOpen());
    EXPECT_EQ(AudioSystem::Get().deviceDriver(), "dummy");
    ExpectPlaybackRules(*rt);

    // States keep flowing to the device thread while sources come and go.
    auto clip = ConstantClip(0.3f, 0.05);
    for (int i = 0; i < 120; ++i) {
        auto* s = Speaker(clip);
        s->Play();
        s->PlayOneShot(clip);
        if (i % 3 == 0) Object::Destroy(s->gameObject(), 0.1f);
        rt->RunFrame();
        if (i % 20 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    AudioSystem::Get().CloseDevice();
    EXPECT_FALSE(AudioSystem::Get().deviceOpen());
    EXPECT_TRUE(AudioSystem::Get().OpenDevice());
    rt->RunFrames(10);
}

TEST_F(AudioDeviceTest, DiskDriverRecordsWhatWouldBePlayed) {
    const std::string file = (std::filesystem::path(dir) / "out.raw").string();
    EnvOverride driver("SDL_AUDIODRIVER", "disk");
    EnvOverride out("SDL_DISKAUDIOFILE", file.c_str());
    {
        auto rt = Start();
        ASSERT_TRUE(AudioSystem::Get().deviceOpen());
        auto* s = Speaker(ConstantClip(0.25f, 1.0));
        s->setLoop(true);
        s->Play();
        rt->RunFrame();  // hands the state to the device
        // The disk driver writes in real time; wait for a tenth of a second or so of output.
        std::error_code ec;
        for (int i = 0; i < 300 && std::filesystem::file_size(file, ec) < 4 * 8000; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<int16_t> pcm;
    int16_t v;
    while (in.read(reinterpret_cast<char*>(&v), 2))
        pcm.push_back(v);
    ASSERT_GE(pcm.size(), 2u * 8000);
    // 16-bit stereo at the mixer's rate, the loop's level on both channels.
    const int16_t level = int16_t(std::lround(0.25 * 32767));
    size_t atLevel = 0;
    for (size_t i = 0; i + 1 < pcm.size(); i += 2)
        if (pcm[i] == level && pcm[i + 1] == level) ++atLevel;
    EXPECT_GT(atLevel, 4000u);
    for (int16_t sample : pcm)
        ASSERT_LE(std::abs(int(sample)), int(level));
}

}  // namespace
