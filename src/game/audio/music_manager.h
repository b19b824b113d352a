#pragma once
// One background track at a time: fades, cross-fades, ducking during races, and the music
// volume kept in the settings ("MusicManager").
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/tween/tween.h"

namespace engine {
class AudioClip;
class Transform;
}  // namespace engine

namespace flipline {

class VolumeControl;

class MusicManager : public engine::Behaviour {
  public:
    // Scene data.
    engine::AudioSource* audioSource = nullptr;
    std::shared_ptr<engine::AudioClip> defaultClip;
    VolumeControl* volumeControl = nullptr;  // the settings slider or toggle, if any
    float maxVolume = 0.75f;

    static MusicManager* instance() { return instance_; }

    // Current music volume (the stored one) and the ducking factor on top of it.
    static float Volume() { return volume_; }
    static void SetStoredVolume(float v);
    static float currentScale() { return currentScale_; }
    static const std::shared_ptr<engine::AudioClip>& currrentClip() { return currentClip_; }
    static engine::Event<float>& OnVolumeChanged();

    // Fades to Volume × value over `duration` seconds of game time.
    static void ScaleVolume(float value, float duration);
    static void Init(std::shared_ptr<engine::AudioClip> clip, float fadeTime, bool loop);
    static void Play(const std::string& fileName, float fadeTime, bool loop);
    static void Play(float time, float fadeTime, bool loop);
    static void FadeIn(float fadeTime, std::function<void()> onDone = {});
    static void FadeOut(float fadeTime, std::function<void()> onDone = {});
    static void Stop(float fadeTime, bool pitch, std::function<void()> onDone = {});
    static void Pause();
    static void UnPause(float fadeTime = 0.0f);
    static void SetPitch(float pitch, float fadeTime);
    static bool IsPlaying();
    static engine::Transform* Transform();

    // The settings control's handler: value 0..1 of the full volume, heard at once.
    void SetVolume(float value);
    // The toggle's handler.
    void SetMusicOn(bool on);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    static void KillFade();
    engine::AudioSource* source() const { return audioSource; }

    static inline thread_local MusicManager* instance_ = nullptr;
    static inline thread_local float volume_ = 0.75f;
    static inline thread_local float currentScale_ = 1.0f;
    static inline thread_local std::shared_ptr<engine::AudioClip> currentClip_;
    engine::TweenRef fade_;
    engine::Event<float> volumeChanged_;
};

}  // namespace flipline
