// What the mixer makes of the state, captured with RenderForTest: pitch by resampling, volumes,
// the listener, one-shots over a loop, stopping, distance, and the protections against clicks
// and overload.
#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/detail/mixer.h"
#include "engine/audio/detail/spatial.h"
#include "engine/log.h"
#include "engine/transform.h"

namespace {

using namespace engine;
using audio_test::AudioTest;
using audio_test::ConstantClip;
using audio_test::Left;
using audio_test::Peak;
using audio_test::Right;
using audio_test::RisingCrossings;
using audio_test::SineClip;

constexpr int kRamp = AudioSystem::kRampFrames;
constexpr float kExact = 1e-6f;

class AudioMix : public AudioTest {};

TEST_F(AudioMix, NothingPlayingIsSilence) {
    MakeSource(ConstantClip(0.5f, 1.0));
    EXPECT_EQ(Peak(Render(1000)), 0.0f);
}

TEST_F(AudioMix, MonoClipPlaysAsRecordedInBothEars) {
    auto* s = MakeSource(SineClip(441.0, 1.0, 0.5f));
    s->Play();
    auto mix = Render(4410);
    const auto& clip = s->clip()->data();
    for (int f = 0; f < 4410; f += 37) {
        EXPECT_NEAR(Left(mix, f), clip[size_t(f)], kExact) << f;
        EXPECT_NEAR(Right(mix, f), clip[size_t(f)], kExact) << f;
    }
}

TEST_F(AudioMix, PitchResamplesTheClip) {
    // 441 Hz is a period of 100 frames; 0.1 s holds 44 rising crossings (the first at frame 0
    // is not counted).
    struct Case {
        float pitch;
        int crossings;
    };
    const Case cases[] = {{1.0f, 44}, {2.0f, 88}, {0.5f, 22}};
    for (const Case& c : cases) {
        auto* s = MakeSource(SineClip(441.0, 2.0, 0.5f));
        s->setPitch(c.pitch);
        s->Play();
        auto mix = Render(4410);
        EXPECT_NEAR(RisingCrossings(mix), c.crossings, 1) << "pitch " << c.pitch;
        EXPECT_NEAR(Peak(mix), 0.5f, 0.01f) << "pitch " << c.pitch;
        s->Stop();
        Render(2 * kRamp);
    }
}

TEST_F(AudioMix, FractionalPitchInterpolatesBetweenSamples) {
    std::vector<float> ramp;
    for (int i = 0; i < 1000; ++i)
        ramp.push_back(float(i) / 2000.0f);
    auto* s = MakeSource(AudioClip::Create("ramp", ramp, 1, audio_test::kRate));
    s->setPitch(0.25f);
    s->Play();
    auto mix = Render(400);
    for (int f = 0; f < 400; ++f)
        EXPECT_NEAR(Left(mix, f), float(f) * 0.25f / 2000.0f, kExact) << f;
}

TEST_F(AudioMix, SourceAndListenerVolumesScaleTheOutput) {
    struct Case {
        float sourceVolume;
        float listenerVolume;
    };
    const Case cases[] = {{1.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 0.25f}, {0.5f, 0.5f}, {0.0f, 1.0f}};
    for (const Case& c : cases) {
        auto* s = MakeSource(ConstantClip(0.6f, 1.0));
        s->setVolume(c.sourceVolume);
        AudioListener::setVolume(c.listenerVolume);
        s->Play();
        auto mix = Render(2000);
        EXPECT_NEAR(Left(mix, 1999), 0.6f * c.sourceVolume * c.listenerVolume, kExact);
        Object::Destroy(s->gameObject());
        Frames(1);
        Render(2 * kRamp);
    }
}

TEST_F(AudioMix, VolumeChangesGlideInsteadOfJumping) {
    auto* s = MakeSource(ConstantClip(0.6f, 2.0));
    s->setLoop(true);
    s->Play();
    Render(1000);
    s->setVolume(0.5f);
    auto mix = Render(1000);
    EXPECT_GT(Left(mix, 0), 0.3f);  // not yet at the new level
    for (int f = 1; f < kRamp; ++f)
        EXPECT_LE(Left(mix, f), Left(mix, f - 1) + kExact);  // going down, step by step
    EXPECT_NEAR(Left(mix, kRamp), 0.3f, kExact);             // there after the ramp
    EXPECT_NEAR(Left(mix, 999), 0.3f, kExact);
    // The listener volume also applies at once, through the same glide.
    AudioListener::setVolume(0.5f);
    mix = Render(1000);
    EXPECT_NEAR(Left(mix, kRamp), 0.15f, kExact);
}

TEST_F(AudioMix, OneShotPlaysOverTheLoop) {
    auto* s = MakeSource(ConstantClip(0.2f, 0.5, "loop"));
    s->setLoop(true);
    s->Play();
    auto before = Render(1000);
    EXPECT_NEAR(Left(before, 999), 0.2f, kExact);
    s->PlayOneShot(ConstantClip(0.4f, 0.01, "shot"), 0.5f);  // 441 frames at 0.4 * 0.5
    auto during = Render(600);
    for (int f = 0; f < 441; f += 20)
        EXPECT_NEAR(Left(during, f), 0.4f, kExact) << f;
    EXPECT_NEAR(Left(during, 500), 0.2f, kExact);
    // The main thread has not run a frame, so it still counts the one-shot as playing; the
    // mixer must not start it over.
    ASSERT_EQ(s->playingOneShots(), 1);
    auto after = Render(1000);
    EXPECT_NEAR(Left(after, 10), 0.2f, kExact);  // the loop carries on alone
    EXPECT_EQ(s->clip()->name(), "loop");
}

TEST_F(AudioMix, StoppedSourceFadesToSilence) {
    auto* s = MakeSource(ConstantClip(0.5f, 2.0));
    s->Play();
    Render(1000);
    s->Stop();
    auto mix = Render(2000);
    EXPECT_GT(Left(mix, 0), 0.0f);  // no click: it glides down
    for (int f = 1; f < 2000; ++f)
        EXPECT_LE(Left(mix, f), Left(mix, f - 1) + kExact);
    EXPECT_EQ(Peak(mix, kRamp), 0.0f);
    EXPECT_EQ(Peak(Render(2000)), 0.0f);
}

TEST_F(AudioMix, PausedAndMutedSourcesAreSilentAndResumeWhereTheyWere) {
    std::vector<float> ramp;
    for (int i = 0; i < 44100; ++i)
        ramp.push_back(float(i) / 88200.0f);
    auto* s = MakeSource(AudioClip::Create("ramp", ramp, 1, audio_test::kRate));
    s->Play();
    Frames(6);  // 4410 frames in
    s->Pause();
    EXPECT_EQ(Peak(Render(4000), kRamp), 0.0f);
    Frames(30);
    s->UnPause();
    auto mix = Render(1000);
    // Back at the paused position (4410 frames), faded in.
    EXPECT_NEAR(Left(mix, kRamp), float(4410 + kRamp) / 88200.0f, 2e-5f);

    s->setMute(true);
    EXPECT_EQ(Peak(Render(4000), kRamp), 0.0f);
}

TEST_F(AudioMix, DistanceAttenuatesPositionedSources) {
    auto* ears = GameObject::Create("camera")->AddComponent<AudioListener>();
    ears->transform()->setPosition({0, 0, -10});
    // Straight ahead of the listener, so both ears hear the same.
    struct Case {
        float z;
        float blend;
        float gain;
    };
    const Case cases[] = {
        {-8.0f, 1.0f, 1.0f},    // inside minDistance (5)
        {0.0f, 1.0f, 0.75f},    // 10 of 5..25
        {10.0f, 1.0f, 0.25f},   // 20
        {30.0f, 1.0f, 0.0f},    // beyond maxDistance
        {10.0f, 0.0f, 1.0f},    // 2D ignores distance
        {10.0f, 0.5f, 0.625f},  // half-way blend
    };
    for (const Case& c : cases) {
        auto* s = MakeSource(ConstantClip(0.6f, 1.0));
        s->transform()->setPosition({0, 0, c.z});
        s->setSpatialBlend(c.blend);
        s->setMinDistance(5.0f);
        s->setMaxDistance(25.0f);
        s->Play();
        auto mix = Render(1000);
        EXPECT_NEAR(Left(mix, 999), 0.6f * c.gain, 1e-5f) << "z " << c.z << " blend " << c.blend;
        EXPECT_NEAR(Right(mix, 999), 0.6f * c.gain, 1e-5f) << "z " << c.z << " blend " << c.blend;
        Object::Destroy(s->gameObject());
        Frames(1);
        Render(2 * kRamp);
    }
}

TEST_F(AudioMix, PositionedSourceToTheRightIsLouderOnTheRight) {
    auto* ears = GameObject::Create("camera")->AddComponent<AudioListener>();
    auto* s = MakeSource(ConstantClip(0.5f, 1.0));
    s->setSpatialBlend(1.0f);
    s->setMaxDistance(100.0f);
    s->transform()->setPosition({10, 0, 0});
    s->Play();
    auto mix = Render(500);
    EXPECT_GT(Right(mix, 499), Left(mix, 499) * 2.0f);
    // Turning the listener round swaps the sides.
    ears->transform()->setEulerAngles({0, 180, 0});
    mix = Render(1000);
    EXPECT_GT(Left(mix, 999), Right(mix, 999) * 2.0f);
}

TEST_F(AudioMix, TheNewestEnabledListenerHears) {
    LogCapture log;
    auto* far = GameObject::Create("far")->AddComponent<AudioListener>();
    far->transform()->setPosition({100, 0, 0});
    auto* near = GameObject::Create("near")->AddComponent<AudioListener>();
    EXPECT_EQ(AudioListener::active(), near);
    EXPECT_EQ(log.Count("more than one audio listener"), 1u);

    auto* s = MakeSource(ConstantClip(0.5f, 2.0));
    s->setSpatialBlend(1.0f);
    s->setMaxDistance(50.0f);
    s->Play();
    EXPECT_NEAR(Left(Render(500), 499), 0.5f, kExact);
    near->setEnabled(false);  // back to the one far away, out of range
    EXPECT_EQ(AudioListener::active(), far);
    EXPECT_EQ(Peak(Render(1000), kRamp), 0.0f);
    Object::Destroy(far->gameObject());
    Frames(1);
    EXPECT_EQ(AudioListener::active(), nullptr);  // none: the ears sit at the origin
    EXPECT_NEAR(Left(Render(1000), 999), 0.5f, kExact);
}

TEST_F(AudioMix, StereoPanTurnsTheOtherEarDown) {
    auto* s = MakeSource(ConstantClip(0.5f, 1.0));
    s->setPanStereo(-0.5f);
    s->Play();
    auto mix = Render(500);
    EXPECT_NEAR(Left(mix, 499), 0.5f, kExact);
    EXPECT_NEAR(Right(mix, 499), 0.25f, kExact);
}

TEST_F(AudioMix, StereoClipKeepsItsChannels) {
    std::vector<float> lr;
    for (int i = 0; i < 1000; ++i) {
        lr.push_back(0.3f);
        lr.push_back(-0.2f);
    }
    auto* s = MakeSource(AudioClip::Create("lr", lr, 2, audio_test::kRate));
    s->Play();
    auto mix = Render(500);
    EXPECT_NEAR(Left(mix, 100), 0.3f, kExact);
    EXPECT_NEAR(Right(mix, 100), -0.2f, kExact);
}

TEST_F(AudioMix, LoudMixesAreSoftClippedBelowFullScale) {
    for (int i = 0; i < 4; ++i)
        MakeSource(ConstantClip(0.6f, 1.0))->Play();  // 2.4 before the clipper
    auto mix = Render(1000);
    float v = Left(mix, 500);
    EXPECT_LE(v, 1.0f);
    EXPECT_GT(v, 0.95f);
    // Levels below the knee are untouched, and the curve never folds back.
    EXPECT_FLOAT_EQ(audio_detail::SoftClip(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(audio_detail::SoftClip(-0.7f), -0.7f);
    float last = 0.0f;
    for (float x = 0.0f; x < 8.0f; x += 0.01f) {
        float y = audio_detail::SoftClip(x);
        EXPECT_GE(y, last);
        EXPECT_LE(y, 1.0f);
        EXPECT_FLOAT_EQ(audio_detail::SoftClip(-x), -y);
        last = y;
    }
}

TEST_F(AudioMix, ClipEndingOnTheMainThreadEndsItInTheMix) {
    auto* s = MakeSource(ConstantClip(0.5f, 0.5));
    s->Play();
    Render(1000);
    Frames(31);
    ASSERT_FALSE(s->isPlaying());
    Render(kRamp);
    EXPECT_EQ(Peak(Render(1000)), 0.0f);
}

// The mixer keeps its own cursor between states, so its output does not stutter when the
// main thread's position lags a little; it only jumps when far off.
TEST(AudioMixer, FollowsItsOwnCursorUnlessFarOff) {
    auto clip = std::make_shared<audio_detail::ClipData>();
    for (int i = 0; i < 44100; ++i)
        clip->samples.push_back(float(i) / 44100.0f);
    clip->frames = 44100;
    audio_detail::Mixer mixer;
    audio_detail::MixState state;
    state.voices.push_back({7, clip, 0.0, 1.0f, 1.0f, 1.0f, false});
    mixer.Apply(state);
    std::vector<float> out(2 * 1000);
    mixer.Render(out.data(), 1000);

    // The main thread thinks 900 frames have gone: close enough, carry on from 1000.
    state.voices[0].position = 900.0;
    mixer.Apply(state);
    mixer.Render(out.data(), 10);
    EXPECT_NEAR(out[0], 1000.0f / 44100.0f, kExact);
    EXPECT_EQ(mixer.voiceCount(), 1);

    // Half a second away (a seek): the old place fades out while the new one fades in.
    state.voices[0].position = 23000.0;
    mixer.Apply(state);
    EXPECT_EQ(mixer.voiceCount(), 2);
    mixer.Render(out.data(), 1000);
    EXPECT_NEAR(out[2 * (kRamp + 10)], float(23000 + kRamp + 10) / 44100.0f, 1e-5f);
    EXPECT_EQ(mixer.voiceCount(), 1);

    // A new id is a new playback even at the same place.
    state.voices[0].id = 8;
    mixer.Apply(state);
    EXPECT_EQ(mixer.voiceCount(), 2);
    state.voices.clear();
    mixer.Apply(state);
    mixer.Render(out.data(), 2 * kRamp);
    EXPECT_EQ(mixer.voiceCount(), 0);
    EXPECT_EQ(mixer.released().size(), 3u);
}

TEST(AudioMixer, LoopDriftIsMeasuredRoundTheLoop) {
    auto clip = std::make_shared<audio_detail::ClipData>();
    clip->samples.assign(44100, 0.5f);
    clip->frames = 44100;
    audio_detail::Mixer mixer;
    audio_detail::MixState state;
    state.voices.push_back({1, clip, 44090.0, 1.0f, 1.0f, 1.0f, true});
    mixer.Apply(state);
    std::vector<float> out(2 * 20);
    mixer.Render(out.data(), 20);        // wraps to 10
    state.voices[0].position = 44095.0;  // 15 frames behind, across the seam
    mixer.Apply(state);
    EXPECT_EQ(mixer.voiceCount(), 1);
}

TEST(AudioMixer, VoiceThatRanOutIsNotStartedAgainByAStaleState) {
    auto clip = std::make_shared<audio_detail::ClipData>();
    clip->samples.assign(100, 0.5f);
    clip->frames = 100;
    audio_detail::Mixer mixer;
    audio_detail::MixState state;
    state.voices.push_back({3, clip, 50.0, 1.0f, 1.0f, 1.0f, false});
    mixer.Apply(state);
    std::vector<float> out(2 * 1000);
    mixer.Render(out.data(), 200);
    EXPECT_EQ(mixer.voiceCount(), 0);
    state.voices[0].position = 90.0;  // the main thread has not seen the end yet
    mixer.Apply(state);
    EXPECT_EQ(mixer.voiceCount(), 0);
    // A voice that only faded out (a pause) does come back.
    auto longer = std::make_shared<audio_detail::ClipData>();
    longer->samples.assign(44100, 0.5f);
    longer->frames = 44100;
    state.voices[0] = {4, longer, 10.0, 1.0f, 1.0f, 1.0f, false};
    mixer.Apply(state);
    mixer.Apply(audio_detail::MixState{});
    mixer.Render(out.data(), 2 * kRamp);
    EXPECT_EQ(mixer.voiceCount(), 0);
    mixer.Apply(state);
    EXPECT_EQ(mixer.voiceCount(), 1);
}

TEST(AudioSpatial, RolloffAndBalance) {
    EXPECT_FLOAT_EQ(audio_detail::Rolloff(0.5f, 1.0f, 11.0f), 1.0f);
    EXPECT_FLOAT_EQ(audio_detail::Rolloff(6.0f, 1.0f, 11.0f), 0.5f);
    EXPECT_FLOAT_EQ(audio_detail::Rolloff(11.0f, 1.0f, 11.0f), 0.0f);
    EXPECT_FLOAT_EQ(audio_detail::Rolloff(3.0f, 3.0f, 3.0f), 1.0f);  // min == max
    auto centre = audio_detail::Balance(0.0f);
    EXPECT_FLOAT_EQ(centre.left, 1.0f);
    EXPECT_FLOAT_EQ(centre.right, 1.0f);
    auto right = audio_detail::Balance(1.0f);
    EXPECT_FLOAT_EQ(right.left, 0.0f);
    EXPECT_FLOAT_EQ(right.right, 1.0f);
}

}  // namespace
