/*
 * Drives the music, effect and listener components in a headless run and checks what would be
 * heard through volumes, clip names and the audio sources in the scene. Tests build the managers
 * with the helpers, advance the run by frames or seconds, and then read the state back. The
 * managers are reached largely through static calls, so one has to be created first, and again
 * after a restart. Volumes outlive a run through the stored preferences.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "game/audio/audio_listener_target.h"
#include "game/audio/music_manager.h"
#include "game/audio/sound_fx.h"
#include "game/audio/sound_manager.h"
#include "game/audio/volume_control.h"
#include "support/runtime_fixture.h"

using namespace flipline;

namespace {

// A quiet sine with one sample per time step: 0.2 seconds gives 8820 samples. The length matters
// most, because the tests time their checks by it.
std::shared_ptr<engine::AudioClip> Tone(const std::string& name, float seconds) {
    int n = static_cast<int>(44100 * seconds);
    std::vector<float> s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        s[size_t(i)] = 0.3f * std::sin(float(i) * 0.05f);
    return engine::AudioClip::Create(name, std::move(s), 1, 44100);
}

class AudioManagersTest : public testing_support::RuntimeTest {
  protected:
    MusicManager* MakeMusic(std::shared_ptr<engine::AudioClip> clip = nullptr,
                            VolumeControl* control = nullptr) {
        auto* g = engine::GameObject::Create("Music");
        // Kept inactive while the fields are filled in, so that the manager already has its clip
        // and control when it becomes active. Adding it to an active object would let it start
        // without them.
        g->SetActive(false);
        auto* m = g->AddComponent<MusicManager>();
        m->defaultClip = std::move(clip);
        m->volumeControl = control;
        g->SetActive(true);
        return m;
    }
    SoundManager* MakeSound() {
        auto* g = engine::GameObject::Create("Sound");
        return g->AddComponent<SoundManager>();
    }
    // Needs a living music manager, as instance() is dereferenced unchecked.
    engine::AudioSource* MusicSource() {
        return MusicManager::instance()->GetComponent<engine::AudioSource>();
    }
};

TEST_F(AudioManagersTest, FirstRunVolumesAndTheMissingControlWarnings) {
    // Capturing starts before the managers exist, so warnings from their creation are caught too.
    engine::LogCapture log;
    MakeMusic();
    MakeSound();
    Frames(1);
    EXPECT_FLOAT_EQ(MusicManager::Volume(), 0.75f);
    EXPECT_FLOAT_EQ(SoundManager::Volume(), 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[MusicManager] volumeSlider or musicToggle NOT FOUND!"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[SoundManager] volumeSlider or soundToggle NOT FOUND!"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("MusicManager"))
        << "an unchanged volume is not written";
}

TEST_F(AudioManagersTest, VolumesAreStoredOnChangeOnlyAndSurviveARestart) {
    MakeMusic();
    Frames(1);
    int raised = 0;
    // Counts change events, to tell a real change from setting the same value again.
    MusicManager::OnVolumeChanged().Add([&](float) { ++raised; });
    MusicManager::SetStoredVolume(0.75f);
    EXPECT_EQ(raised, 0) << "the same volume again raises nothing";
    MusicManager::SetStoredVolume(0.3f);
    EXPECT_EQ(raised, 1);
    auto* sound = MakeSound();
    Frames(1);
    sound->SetVolume(0.4f);
    // Ends the run along with its objects, so the managers are made anew and sound must not be
    // used any more. The volumes read below can only come from storage.
    Restart();
    MakeMusic();
    MakeSound();
    Frames(1);
    EXPECT_FLOAT_EQ(MusicManager::Volume(), 0.3f);
    EXPECT_FLOAT_EQ(SoundManager::Volume(), 0.4f);
}

TEST_F(AudioManagersTest, DefaultTrackFadesInAndDucksToATenthDuringRaces) {
    MakeMusic(Tone("garage", 5.0f));
    Frames(1);
    EXPECT_TRUE(MusicManager::IsPlaying());
    // Slightly longer than the 1.5 seconds used for the fades below, so the volume has settled
    // when it is read.
    runtime->RunForSeconds(1.6);
    EXPECT_NEAR(MusicSource()->volume(), 0.75f, 1e-4f) << "faded in to the stored volume";
    // The scale multiplies the stored volume instead of replacing it: 0.75 times 0.1 is 0.075.
    MusicManager::ScaleVolume(0.1f, 1.5f);
    runtime->RunForSeconds(1.6);
    EXPECT_NEAR(MusicSource()->volume(), 0.075f, 1e-4f);
    MusicManager::ScaleVolume(1.0f, 1.5f);
    // Set before another frame runs, so the fade back up has had no time to move. With game time
    // stopped the volume must stay at 0.075 however many frames pass.
    engine::Time::setTimeScale(0.0f);
    runtime->RunForSeconds(0.1);
    Frames(90);
    EXPECT_NEAR(MusicSource()->volume(), 0.075f, 1e-4f) << "ducking fades run on game time";
}

TEST_F(AudioManagersTest, ToggleOffIsHeardAtOnceAndStored) {
    VolumeControl* control = engine::GameObject::Create("toggle")->AddComponent<VolumeControl>();
    control->kind = VolumeControl::Kind::Toggle;
    bool shownOn = false;
    // Stands for the visible switch: it records whether the volume shown to the player is above 0.
    control->show = [&](float v, float) { shownOn = v > 0; };
    MakeMusic(Tone("garage", 5.0f), control);
    runtime->RunForSeconds(2.0);
    EXPECT_TRUE(shownOn);
    control->Toggled(false);
    runtime->RunForSeconds(0.5);
    EXPECT_FLOAT_EQ(MusicSource()->volume(), 0.0f);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("MusicManager", -1), 0.0f);
    control->Toggled(true);
    runtime->RunForSeconds(0.5);
    EXPECT_NEAR(MusicSource()->volume(), 0.75f, 1e-4f);
}

TEST_F(AudioManagersTest, AnotherTrackFadesTheOldOneOutFirst) {
    MakeMusic(Tone("garage", 10.0f));
    runtime->RunForSeconds(2.0);
    // Checked at three moments: after 0.3 seconds the old clip is still current, after 0.7 the new
    // one has taken over, and after 1.8 it has reached full volume.
    MusicManager::Init(Tone("race", 10.0f), 1.0f, true);
    runtime->RunForSeconds(0.3);
    EXPECT_EQ(MusicManager::currrentClip()->name(), "garage") << "still fading out";
    runtime->RunForSeconds(0.4);
    ASSERT_TRUE(MusicManager::currrentClip());
    EXPECT_EQ(MusicManager::currrentClip()->name(), "race");
    runtime->RunForSeconds(1.1);
    EXPECT_NEAR(MusicSource()->volume(), 0.75f, 1e-3f);
    float before = MusicSource()->volume();
    // Tone() builds a new clip object here, so the track has to be recognised by something other
    // than its pointer.
    MusicManager::Init(Tone("race", 10.0f), 1.0f, true);  // the same track: nothing audible
    Frames(5);
    EXPECT_FLOAT_EQ(MusicSource()->volume(), before);
}

TEST_F(AudioManagersTest, EachEffectGetsItsOwnPlayerRemovedWhenItsClipEnds) {
    MakeSound();
    auto* fx = engine::GameObject::Create("fx")->AddComponent<SoundFX>();
    fx->coin = Tone("coin", 0.2f);
    fx->star = Tone("star", 0.5f);
    Frames(1);
    fx->CoinSnd();
    fx->StarSnd();
    // Counts the sources whose object name begins with "TempAudio - "; rfind with position 0
    // matches only at the start.
    auto players = [] {
        int n = 0;
        for (auto* s : engine::FindObjectsOfType<engine::AudioSource>())
            n += s->gameObject()->name().rfind("TempAudio - ", 0) == 0;
        return n;
    };
    EXPECT_EQ(players(), 2);
    // At 0.3 seconds the 0.2 second coin is over and the 0.5 second star still sounds. At 0.6 both
    // have ended.
    runtime->RunForSeconds(0.3);
    EXPECT_EQ(players(), 1) << "the coin's player is gone after its clip";
    runtime->RunForSeconds(0.3);
    EXPECT_EQ(players(), 0);
}

TEST_F(AudioManagersTest, PlayByNameWarnsForMissingFilesAndRespectsSilence) {
    auto* sound = MakeSound();
    sound->soundPath = "no_such_folder";
    Frames(1);
    engine::LogCapture log;
    SoundManager::Play("ghost");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "There is no sound file with the name [ghost]"));
    // The first warning contains the name as well, so without clearing it the check for silence
    // below would fail.
    log.Clear();
    sound->SetVolume(0.0f);
    SoundManager::Play("ghost");
    EXPECT_FALSE(log.Contains("ghost")) << "at volume 0 nothing is even looked up";
}

TEST_F(AudioManagersTest, EffectsWithoutAClipPlayNothing) {
    MakeSound();
    auto* fx = engine::GameObject::Create("fx")->AddComponent<SoundFX>();
    Frames(1);
    fx->Explosion();
    // Looks at the whole scene, so it also relies on the sound manager having no audio source of
    // its own.
    EXPECT_TRUE(engine::FindObjectsOfType<engine::AudioSource>().empty());
}

}  // namespace

namespace {

using ListenerTargetTest = testing_support::RuntimeTest;

TEST_F(ListenerTargetTest, TheListenerComesFromItsTemplateAndFollowsItsTarget) {
    engine::LogCapture log;
    // Has to come before IsExist(), which builds the listener from this template. Current() only
    // reports and creates nothing, as the check in between shows.
    AudioListenerTarget::RegisterTemplate();
    ASSERT_EQ(AudioListenerTarget::Current(), nullptr);
    EXPECT_TRUE(AudioListenerTarget::IsExist()) << "made from the \"AudioListener\" template";
    AudioListenerTarget* made = AudioListenerTarget::Current();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->gameObject()->GetComponent<engine::AudioListener>(), nullptr)
        << "the target carries the listener itself";
    auto* rider = engine::GameObject::Create("Rider");
    rider->transform()->setPosition({12.0f, 3.0f, 0.0f});
    AudioListenerTarget::LookTarget(rider->transform());
    EXPECT_EQ(AudioListenerTarget::Current(), made) << "no second listener";
    // The listener follows by becoming a child of its target. Its world x equals the rider's 12,
    // so it sits on the rider without a sideways offset.
    EXPECT_EQ(made->transform()->parent(), rider->transform());
    EXPECT_EQ(made->transform()->position().x, 12.0f);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "AudioListener"));
}

}  // namespace
