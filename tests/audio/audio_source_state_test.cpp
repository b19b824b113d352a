// The play state of a source as the game sees it on the main thread: it follows the frame's
// unscaled time, with no device involved.
#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "engine/audio/audio_listener.h"
#include "engine/log.h"
#include "engine/time.h"

namespace {

using namespace engine;
using audio_test::AudioTest;
using audio_test::ConstantClip;

// Length of one fixture frame. At 44100 Hz it is exactly 735 samples, so whole frames land on
// whole samples.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTimeTolerance = 1e-4f;

class AudioSourceState : public AudioTest {};

TEST_F(AudioSourceState, PlayAdvancesTimeByFrameTime) {
    auto* s = MakeSource(ConstantClip(0.1f, 2.0));
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    Frames(30);
    EXPECT_NEAR(s->time(), 0.5f, kTimeTolerance);
    // Compared exactly, unlike the time in seconds: 30 frames must give 22050 samples with none
    // lost to rounding.
    EXPECT_EQ(s->timeSamples(), 30 * 735);
}

// A paused source reports isPlaying() false and isPaused() true. The 30 frames spent paused must
// not count, so 12 frames before and 6 after make 18.
TEST_F(AudioSourceState, PauseFreezesTimeAndUnPauseResumes) {
    auto* s = MakeSource(ConstantClip(0.1f, 2.0));
    s->Play();
    Frames(12);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    Frames(30);
    EXPECT_NEAR(s->time(), 12 * kFrame, kTimeTolerance);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    Frames(6);
    EXPECT_NEAR(s->time(), 18 * kFrame, kTimeTolerance);
}

// Stop differs from Pause in that the position goes back to 0, and it stays there while frames
// run.
TEST_F(AudioSourceState, StopRewindsAndPlayStartsOver) {
    auto* s = MakeSource(ConstantClip(0.1f, 2.0));
    s->Play();
    Frames(20);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    s->Play();
    Frames(3);
    EXPECT_NEAR(s->time(), 3 * kFrame, kTimeTolerance);
}

// Play never resumes: from a paused state it also goes back to 0, and UnPause is the call that
// carries on.
TEST_F(AudioSourceState, PlayWhilePlayingOrPausedRestartsFromTheStart) {
    auto* s = MakeSource(ConstantClip(0.1f, 2.0));
    s->Play();
    Frames(30);
    s->Play();
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    Frames(6);
    s->Pause();
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceState, TimeSetWhileStoppedIsWhereTheNextPlayStarts) {
    auto* s = MakeSource(ConstantClip(0.1f, 2.0));
    // A position set while stopped is kept until Play, which starts from it instead of rewinding:
    // 1.5 s and 6 frames make 1.6 s.
    s->setTime(1.5f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NEAR(s->time(), 1.5f, kTimeTolerance);
    s->Play();
    Frames(6);
    EXPECT_NEAR(s->time(), 1.6f, kTimeTolerance);
    // And a seek while playing moves the position at once.
    s->setTime(0.25f);
    EXPECT_NEAR(s->time(), 0.25f, kTimeTolerance);
    // Beyond the clip it is held at the end, and ends on the next frame.
    s->setTime(10.0f);
    // The seek itself does not end playback. The position is clamped to the clip's 2 s length, and
    // the end is noticed when the next frame advances the source.
    EXPECT_NEAR(s->time(), 2.0f, kTimeTolerance);
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceState, NonLoopingClipEndsAndStopsItsSource) {
    auto* s = MakeSource(ConstantClip(0.1f, 1.0));
    s->Play();
    // 59 frames are 43365 of the clip's 44100 samples, so it is still playing; the 60th reaches
    // the end exactly, and reaching it counts as ended.
    Frames(59);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);  // exactly one second: the last frame has been heard
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    // An ended clip must also leave the set of voices asked of the mixer, not just report that it
    // stopped.
    EXPECT_EQ(AudioSystem::Get().wantedVoiceCount(), 0);
}

TEST_F(AudioSourceState, LoopingClipWrapsTime) {
    auto* s = MakeSource(ConstantClip(0.1f, 1.0));
    s->setLoop(true);
    s->Play();
    // 1.5 s into a 1 s loop wraps to 0.5 s. The 300 frames after that are five whole loops, so the
    // position must come back to the same place without drift.
    Frames(90);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, kTimeTolerance);
    Frames(60 * 5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, kTimeTolerance);
}

TEST_F(AudioSourceState, PitchScalesHowFastTimeRuns) {
    struct Case {
        float pitch;
        float expectedAfterHalfSecond;
    };
    // The clip is 4 s long so that no case reaches its end in half a second. Pitch 0 holds the
    // position still, yet the source still counts as playing.
    const Case cases[] = {{2.0f, 1.0f}, {0.5f, 0.25f}, {1.5f, 0.75f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        auto* s = MakeSource(ConstantClip(0.1f, 4.0));
        s->setPitch(c.pitch);
        s->Play();
        Frames(30);
        EXPECT_NEAR(s->time(), c.expectedAfterHalfSecond, kTimeTolerance) << "pitch " << c.pitch;
        EXPECT_TRUE(s->isPlaying()) << "pitch " << c.pitch;
        Object::Destroy(s->gameObject());
        Frames(1);
    }
}

TEST_F(AudioSourceState, PitchChangeMidPlayAppliesFromThenOn) {
    auto* s = MakeSource(ConstantClip(0.1f, 4.0));
    s->Play();
    Frames(30);
    s->setPitch(2.0f);
    Frames(30);
    // 0.5 s at pitch 1 plus 0.5 s at pitch 2. The new pitch must not be applied to the time
    // already played, which would give 2 s.
    EXPECT_NEAR(s->time(), 1.5f, kTimeTolerance);
}

TEST_F(AudioSourceState, AudioIgnoresTheTimeScale) {
    auto* s = MakeSource(ConstantClip(0.1f, 2.0));
    s->Play();
    // Scaled time stands still from here, so only a source driven by unscaled time gets to 0.5 s.
    Time::setTimeScale(0.0f);
    Frames(30);
    EXPECT_NEAR(s->time(), 0.5f, kTimeTolerance);
}

TEST_F(AudioSourceState, OneShotLeavesClipAndTimeAlone) {
    auto loopClip = ConstantClip(0.1f, 2.0, "loop");
    auto shot = ConstantClip(0.2f, 0.5, "shot");
    auto* s = MakeSource(loopClip);
    s->setLoop(true);
    s->Play();
    Frames(6);
    s->PlayOneShot(shot, 0.5f);
    EXPECT_EQ(s->clip(), loopClip);
    EXPECT_EQ(s->playingOneShots(), 1);
    s->PlayOneShot(shot);  // overlapping on the same source
    EXPECT_EQ(s->playingOneShots(), 2);
    Frames(6);
    EXPECT_NEAR(s->time(), 12 / 60.0f, kTimeTolerance);
    // The loop and the two overlapping one-shots each need a voice of their own.
    EXPECT_EQ(AudioSystem::Get().wantedVoiceCount(), 3);
    Frames(24);  // the one-shots (0.5 s) are over
    EXPECT_EQ(s->playingOneShots(), 0);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->clip(), loopClip);
}

TEST_F(AudioSourceState, OneShotsOutliveTheClipEndingButNotStop) {
    auto* s = MakeSource(ConstantClip(0.1f, 0.1));
    s->Play();
    s->PlayOneShot(ConstantClip(0.1f, 1.0));
    // The main clip is 6 frames long and the one-shot 60, so after 12 frames the one-shot alone is
    // left.
    Frames(12);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->playingOneShots(), 1);
    s->Pause();  // nothing to pause: the clip is over, and one-shots alone do not pause
    Frames(1);
    s->Stop();
    EXPECT_EQ(s->playingOneShots(), 0);
}

TEST_F(AudioSourceState, PauseHoldsOneShotsToo) {
    auto* s = MakeSource(ConstantClip(0.1f, 2.0));
    s->Play();
    s->PlayOneShot(ConstantClip(0.1f, 0.2));
    s->Pause();
    // The one-shot lasts 12 frames, so it would be long over if the pause did not hold it. A
    // paused source asks for no voices, but its one-shot is still counted.
    Frames(30);
    EXPECT_EQ(s->playingOneShots(), 1);
    EXPECT_EQ(AudioSystem::Get().wantedVoiceCount(), 0);
    s->UnPause();
    // One frame more than the 12 the one-shot needs, as no time passed before the pause.
    Frames(13);
    EXPECT_EQ(s->playingOneShots(), 0);
}

TEST_F(AudioSourceState, DisablingOrDestroyingStopsItsSources) {
    auto* s = MakeSource(ConstantClip(0.1f, 2.0));
    auto* other = s->gameObject()->AddComponent<AudioSource>();
    other->setClip(ConstantClip(0.1f, 2.0));
    s->Play();
    other->Play();
    s->PlayOneShot(ConstantClip(0.1f, 1.0));
    Frames(3);
    // Deactivating the object stops both of its sources, one-shots included, whereas
    // setEnabled(false) further down stops one source and leaves its neighbour playing.
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(other->isPlaying());
    EXPECT_EQ(s->playingOneShots(), 0);
    EXPECT_EQ(AudioSystem::Get().wantedVoiceCount(), 0);

    s->gameObject()->SetActive(true);  // playOnAwake brings them back
    EXPECT_TRUE(s->isPlaying());
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(other->isPlaying());

    // The first source is already disabled, so the voice that must go here is the one of the
    // second source.
    Object::Destroy(other->gameObject());
    Frames(1);
    EXPECT_EQ(AudioSystem::Get().wantedVoiceCount(), 0);
}

TEST_F(AudioSourceState, PlayOnAwakeStartsWhenTheObjectWakes) {
    auto clip = ConstantClip(0.1f, 2.0);
    struct Case {
        bool playOnAwake;
        bool expectPlaying;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        auto* go = GameObject::Create("later");
        // Deactivated before the source is added, so that the clip and the playOnAwake flag are
        // both set before it wakes. On an active object the flag would come too late.
        go->SetActive(false);
        auto* s = go->AddComponent<AudioSource>();
        s->setClip(clip);
        s->setPlayOnAwake(c.playOnAwake);
        Frames(2);
        EXPECT_FALSE(s->isPlaying());
        go->SetActive(true);
        EXPECT_EQ(s->isPlaying(), c.expectPlaying) << "playOnAwake " << c.playOnAwake;
    }
    // Given its clip when added to an active object, it plays at once.
    auto* direct = GameObject::Create("direct")->AddComponent<AudioSource>(clip);
    EXPECT_TRUE(direct->isPlaying());
}

TEST_F(AudioSourceState, PlayIsRefusedOnADisabledSourceOrWithoutAClip) {
    LogCapture log;
    auto* s = MakeSource(ConstantClip(0.1f, 2.0));
    s->setEnabled(false);
    s->Play();
    s->PlayOneShot(ConstantClip(0.1f, 1.0));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->playingOneShots(), 0);
    // One warning from Play and one from PlayOneShot: both are refused, and neither silently.
    EXPECT_EQ(log.Count("disabled audio source"), 2u);

    auto* empty = MakeSource(nullptr, "empty");
    empty->Play();
    EXPECT_FALSE(empty->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no clip"));
}

TEST_F(AudioSourceState, ChangingTheClipStopsPlayback) {
    auto* s = MakeSource(ConstantClip(0.1f, 2.0));
    s->Play();
    Frames(10);
    // The new clip has the same contents but is another object, which is enough to count as a
    // change.
    s->setClip(ConstantClip(0.1f, 2.0));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceState, ListenerPauseFreezesAllButSourcesThatIgnoreIt) {
    auto* game = MakeSource(ConstantClip(0.1f, 2.0), "game");
    auto* menu = MakeSource(ConstantClip(0.1f, 2.0), "menu");
    menu->setIgnoreListenerPause(true);
    game->Play();
    menu->Play();
    AudioListener::setPause(true);
    Frames(30);
    // The listener's pause is separate from the source's own: the source keeps isPlaying() true
    // while its time stands still and it asks for no voice. That leaves the menu source's voice as
    // the one wanted.
    EXPECT_FLOAT_EQ(game->time(), 0.0f);
    EXPECT_TRUE(game->isPlaying());
    EXPECT_NEAR(menu->time(), 0.5f, kTimeTolerance);
    EXPECT_EQ(AudioSystem::Get().wantedVoiceCount(), 1);
    AudioListener::setPause(false);
    Frames(30);
    EXPECT_NEAR(game->time(), 0.5f, kTimeTolerance);
}

// Mute silences the output without holding the position, so unmuting later joins the clip where it
// would have been.
TEST_F(AudioSourceState, MutedSourceKeepsTime) {
    auto* s = MakeSource(ConstantClip(0.1f, 2.0));
    s->setMute(true);
    s->Play();
    Frames(30);
    EXPECT_NEAR(s->time(), 0.5f, kTimeTolerance);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceState, PropertiesAreClampedToTheirRanges) {
    auto* s = MakeSource(ConstantClip(0.1f, 1.0));
    s->setVolume(1.7f);
    EXPECT_FLOAT_EQ(s->volume(), 1.0f);
    s->setVolume(-1.0f);
    EXPECT_FLOAT_EQ(s->volume(), 0.0f);
    s->setPitch(9.0f);
    // Pitch is held to 0..3, so a negative value gives a standstill and not reverse playback.
    EXPECT_FLOAT_EQ(s->pitch(), 3.0f);
    s->setPitch(-1.0f);
    EXPECT_FLOAT_EQ(s->pitch(), 0.0f);
    s->setMinDistance(20.0f);
    s->setMaxDistance(5.0f);
    // The maximum cannot fall below the minimum: asking for 5 with a minimum of 20 gives 20, which
    // keeps the rolloff range from turning inside out.
    EXPECT_FLOAT_EQ(s->maxDistance(), 20.0f);
    AudioListener::setVolume(3.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

}  // namespace
