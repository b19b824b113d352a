// Volume and pitch tweens on a source, as the music cross-fades and ducking use them.
#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "engine/audio/audio_tweens.h"
#include "engine/time.h"

namespace {

using namespace engine;
using audio_test::AudioTest;
using audio_test::ConstantClip;

class AudioTweens : public AudioTest {};

TEST_F(AudioTweens, FadeMovesTheVolumeOverItsDuration) {
    // At 60 frames a second the 0.5 s fade takes 30 frames, so 15 frames of a linear ease bring
    // the volume from 1 down to 0.5, and the next 15 end the tween.
    auto* s = MakeSource(ConstantClip(0.5f, 4.0));
    s->Play();
    DOFade(s, 0.0f, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(s->volume(), 0.5f, 0.01f);
    Frames(15);
    EXPECT_FLOAT_EQ(s->volume(), 0.0f);
    EXPECT_FALSE(DOTween::IsTweening(s));
    auto mix = AudioSystem::Get().RenderForTest(1000);
    EXPECT_EQ(audio_test::Peak(mix), 0.0f);  // the mix follows the faded volume
}

TEST_F(AudioTweens, UnscaledFadeRunsWhileGameTimeIsFrozen) {
    auto* s = MakeSource(ConstantClip(0.5f, 4.0));
    s->setVolume(0.0f);
    Time::setTimeScale(0.0f);
    auto scaled = MakeSource(ConstantClip(0.5f, 4.0), "scaled");
    scaled->setVolume(0.0f);
    // With SetUpdate(true) the tween counts unscaled time: 0.25 s is 15 frames, so 20 are enough
    // to finish it. The second fade counts scaled time, which stands still at scale 0.
    DOFade(s, 1.0f, 0.25f).SetUpdate(true);
    DOFade(scaled, 1.0f, 0.25f);
    Frames(20);
    EXPECT_FLOAT_EQ(s->volume(), 1.0f);
    EXPECT_FLOAT_EQ(scaled->volume(), 0.0f);
}

TEST_F(AudioTweens, PitchTweenSpeedsPlaybackUp) {
    auto* s = MakeSource(ConstantClip(0.5f, 4.0));
    s->Play();
    DOPitch(s, 2.0f, 0.25f);
    Frames(16);
    EXPECT_FLOAT_EQ(s->pitch(), 2.0f);
    float before = s->time();
    // 30 frames are half a second, and at pitch 2 that plays one second of the clip.
    Frames(30);
    EXPECT_NEAR(s->time() - before, 1.0f, 1e-3f);
}

TEST_F(AudioTweens, TweensDieWithTheirSourceOrWhenKilled) {
    auto* a = MakeSource(ConstantClip(0.5f, 4.0), "a");
    auto* b = MakeSource(ConstantClip(0.5f, 4.0), "b");
    // The tweens last 2 s and only a few frames run, so none of them can end by finishing.
    auto fadeA = DOFade(a, 0.0f, 2.0f);
    DOPitch(b, 2.0f, 2.0f);
    DOFade(b, 0.0f, 2.0f);
    Frames(2);
    Object::Destroy(a->gameObject());
    Frames(2);  // destroyed at the end of the first; the tween goes on the next update
    EXPECT_FALSE(fadeA.IsActive());
    // DOKill returns how many tweens it ended, here the pitch and the fade on b.
    EXPECT_EQ(DOKill(b), 2);
    EXPECT_FALSE(DOTween::IsTweening(b));
    EXPECT_FALSE(DOFade(nullptr, 0.0f, 1.0f).IsActive());
}

}  // namespace
