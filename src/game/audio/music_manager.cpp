/*
 * Runs the single background track through one audio source and moves its volume with tweens.
 * Awake registers the object and resets the static state, then Start restores the saved volume,
 * binds the settings control and begins the default clip. Track requests end in Init, which starts
 * the clip, resumes it or fades the old one out first. The volume tweens share fade_, so a new one
 * kills its predecessor. Without a registered manager the static playback calls simply return.
 */
#include "game/audio/music_manager.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_tweens.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "game/audio/volume_control.h"

namespace flipline {

namespace {
constexpr const char* kKey = "MusicManager";
}

engine::Event<float>& MusicManager::OnVolumeChanged() {
    thread_local engine::Event<float> none;  // no manager: nobody to hear
    return instance_ ? instance_->volumeChanged_ : none;
}

void MusicManager::Awake() {
    engine::Object::DontDestroyOnLoad(gameObject());
    instance_ = this;
    // Start compares the saved value with this one. When nothing was saved both are maxVolume, so
    // nothing is written or announced.
    volume_ = maxVolume;
    currentScale_ = 1.0f;
    currentClip_.reset();
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource) audioSource = gameObject()->AddComponent<engine::AudioSource>();
    audioSource->setPlayOnAwake(false);
}

void MusicManager::OnDestroy() {
    // A second manager being destroyed must not clear the state of the registered one.
    if (instance_ != this) return;
    instance_ = nullptr;
    currentClip_.reset();
}

void MusicManager::Start() {
    currentScale_ = 1.0f;
    SetStoredVolume(engine::PlayerPrefs::GetFloat(kKey, maxVolume));
    if (volumeControl && volumeControl->kind == VolumeControl::Kind::Slider) {
        volumeControl->onChanged = [this](float v) { SetVolume(v); };
        // The slider works in fractions of maxVolume: a stored 0.375 with a maximum of 0.75 shows
        // as 0.5, and SetVolume multiplies it back.
        if (volumeControl->show) volumeControl->show(volume_ / maxVolume, 1.0f);
    } else if (volumeControl) {
        volumeControl->onToggled = [this](bool on) { SetMusicOn(on); };
        if (volumeControl->show) volumeControl->show(volume_ != 0.0f ? 1.0f : 0.0f, 1.0f);
    } else {
        engine::Debug::LogWarning("[MusicManager] volumeSlider or musicToggle NOT FOUND!");
    }
    if (defaultClip) Init(defaultClip, 1.5f, true);
}

void MusicManager::SetStoredVolume(float v) {
    if (v == volume_) return;
    volume_ = v;
    engine::PlayerPrefs::SetFloat(kKey, v);
    engine::PlayerPrefs::Save();
    OnVolumeChanged().Invoke(v);
}

// The running fade is killed before the direct volume is set, since its next step would overwrite
// it. With maxVolume 0.75 and a scale of 0.1, a value of 0.5 stores 0.375 and plays at 0.0375.
// Zero pauses the source instead of stopping it, so a later value can resume the track.
void MusicManager::SetVolume(float value) {
    SetStoredVolume(maxVolume * value);
    KillFade();
    source()->setVolume(currentScale_ * volume_);
    if (value == 0.0f)
        source()->Pause();
    else if (source()->isPaused())
        source()->UnPause();
    else if (!source()->isPlaying())
        source()->Play();
}

// The toggle is heard at once: the music fades to its new level over a short moment.
void MusicManager::SetMusicOn(bool on) {
    // Switching off fades to 0 but does not pause the source, unlike SetVolume with 0.
    SetStoredVolume(on ? maxVolume : 0.0f);
    KillFade();
    fade_ = engine::DOFade(source(), currentScale_ * volume_, 0.3f).SetUpdate(true);
}

void MusicManager::KillFade() {
    if (instance_) instance_->fade_.Kill();
}

void MusicManager::ScaleVolume(float value, float duration) {
    if (!instance_) return;
    // Kept so that later slider and toggle changes stay ducked; it is not written to the settings.
    currentScale_ = value;
    KillFade();
    instance_->fade_ = engine::DOFade(instance_->source(), volume_ * value, duration);
}

void MusicManager::Init(std::shared_ptr<engine::AudioClip> clip, float fadeTime, bool loop) {
    if (!instance_ || !clip) return;
    KillFade();
    if (!currentClip_) {
        currentClip_ = clip;
        instance_->source()->setClip(clip);
        Play(0.0f, fadeTime, loop);
    } else if (currentClip_->name() == clip->name()) {
        // FadeIn returns at once while the source is playing, so asking again for the current
        // track does not restart it.
        FadeIn(fadeTime);
    } else {
        // A change of track takes two passes: 0.55 s of fade-out, then Init again, which finds
        // currentClip_ empty and fades the new clip in. With fadeTime 1.0 that is about 1.55 s.
        Stop(0.55f, false, [clip, fadeTime, loop] {
            // The source and currentClip_ both let go of the old clip before UnloadUnused, as a
            // held reference would keep it in use.
            if (instance_) instance_->source()->setClip(nullptr);
            currentClip_.reset();
            engine::AudioClip::UnloadUnused();
            Init(clip, fadeTime, loop);
        });
    }
}

void MusicManager::Play(const std::string& fileName, float fadeTime, bool loop) {
    if (auto clip = engine::AudioClip::Load(fileName)) Init(clip, fadeTime, loop);
}

// Works on the clip the source already holds; Init assigns it just before calling.
void MusicManager::Play(float time, float fadeTime, bool loop) {
    if (!instance_) return;
    KillFade();
    engine::AudioSource* s = instance_->source();
    s->setTime(time);
    s->setLoop(loop);
    s->setVolume(0.0f);
    s->setPitch(1.0f);
    FadeIn(fadeTime);
}

void MusicManager::FadeIn(float fadeTime, std::function<void()> onDone) {
    if (!instance_) return;
    engine::AudioSource* s = instance_->source();
    // On this path onDone is not called and a running fade goes on.
    if (s->isPlaying()) return;
    KillFade();
    s->setVolume(0.0f);
    s->setPitch(1.0f);
    s->Play();
    instance_->fade_ = engine::DOFade(s, volume_, fadeTime)
                           .SetEase(engine::Ease::InCubic)
                           .SetUpdate(true)
                           .OnComplete([onDone] {
                               if (onDone) onDone();
                           });
}

void MusicManager::Stop(float fadeTime, bool pitch, std::function<void()> onDone) {
    if (!instance_) return;
    engine::AudioSource* s = instance_->source();
    KillFade();
    s->UnPause();
    auto tween = engine::DOFade(s, 0.0f, fadeTime).SetEase(engine::Ease::OutCubic).SetUpdate(true);
    // Pitch follows the volume down, so the track slows as it fades; the completion step puts it
    // back to 1.
    if (pitch) tween.OnUpdate([s] { s->setPitch(s->volume()); });
    // The source is stopped before onDone runs. Init relies on this, because FadeIn refuses a
    // source that is still playing.
    tween.OnComplete([s, onDone] {
        s->Stop();
        s->setPitch(1.0f);
        if (onDone) onDone();
    });
    instance_->fade_ = tween;
}

// Unlike Stop, this leaves the source running at volume 0.
void MusicManager::FadeOut(float fadeTime, std::function<void()> onDone) {
    if (!instance_) return;
    KillFade();
    instance_->fade_ = engine::DOFade(instance_->source(), 0.0f, fadeTime)
                           .SetEase(engine::Ease::OutCubic)
                           .SetUpdate(true)
                           .OnComplete([onDone] {
                               if (onDone) onDone();
                           });
}

void MusicManager::Pause() {
    if (instance_) instance_->source()->Pause();
}

void MusicManager::UnPause(float) {
    if (instance_) instance_->source()->UnPause();
}

void MusicManager::SetPitch(float pitch, float fadeTime) {
    if (!instance_) return;
    // This tween is not kept in fade_, so KillFade does not end it.
    engine::DOPitch(instance_->source(), pitch, fadeTime)
        .SetEase(engine::Ease::InOutCirc)
        .SetUpdate(true);
}

bool MusicManager::IsPlaying() {
    return instance_ && instance_->source()->isPlaying();
}

engine::Transform* MusicManager::Transform() {
    return instance_ ? instance_->transform() : nullptr;
}

}  // namespace flipline
