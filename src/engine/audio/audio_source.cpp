/*
 * Keeps the playback state of one object's clip and its one-shots, and describes it to the mixer.
 * Enabling registers the source with the AudioSystem, which then calls Advance to move positions
 * by elapsed time and CollectVoices to list what should be heard. Positions are fractional frames
 * at the mixer's rate. While stopped, startFrame_ holds the time; while playing or paused,
 * position_ does. A new voice id marks a start or a seek.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/detail/mix_state.h"
#include "engine/audio/detail/spatial.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"

namespace engine {

namespace {

constexpr double kRate = audio_detail::kMixRate;
constexpr float kMaxPitch = 3.0f;

}  // namespace

AudioSource::~AudioSource() {
    // Null when the source was never registered, was disabled, or the AudioSystem was destroyed
    // first and cleared it.
    if (system_) system_->Unregister(this);
}

void AudioSource::OnEnable() {
    AudioSystem::Get().Register(this);
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    // Stop also resets the time, so a source enabled again with playOnAwake starts from frame 0.
    Stop();
    if (system_) system_->Unregister(this);
}

double AudioSource::clipFrames() const {
    return clip_ ? double(clip_->samples()) : 0.0;
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    // One-shots hold their own clips and play on through the change.
    if (state_ != State::Stopped) {
        state_ = State::Stopped;
        position_ = 0.0;
    }
    startFrame_ = 0.0;
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
}
void AudioSource::setPitch(float p) {
    pitch_ = std::clamp(p, 0.0f, kMaxPitch);
}
void AudioSource::setPanStereo(float pan) {
    panStereo_ = std::clamp(pan, -1.0f, 1.0f);
}
void AudioSource::setSpatialBlend(float blend) {
    spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
}
void AudioSource::setMinDistance(float d) {
    minDistance_ = std::max(0.0f, d);
    // Keeps max at or above min: raising min to 600 with max at 500 moves max to 600 too.
    maxDistance_ = std::max(maxDistance_, minDistance_);
}
void AudioSource::setMaxDistance(float d) {
    maxDistance_ = std::max(d, minDistance_);
}

float AudioSource::time() const {
    return float((state_ == State::Stopped ? startFrame_ : position_) / kRate);
}

void AudioSource::setTime(float seconds) {
    // Rounded to the nearest frame: 0.5 seconds becomes frame 22050.
    setTimeSamples(static_cast<int>(std::lround(double(seconds) * kRate)));
}

int AudioSource::timeSamples() const {
    return static_cast<int>(state_ == State::Stopped ? startFrame_ : position_);
}

void AudioSource::setTimeSamples(int frame) {
    if (!clip_) return;
    // The end itself is allowed; a playing source placed there ends or wraps at the next Advance.
    double at = std::clamp(double(frame), 0.0, clipFrames());
    if (state_ == State::Stopped) {
        startFrame_ = at;
        return;
    }
    position_ = at;
    voice_ = AudioSystem::Get().NextVoiceId();  // a seek: the mixer crossfades to the new place
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("[Audio] cannot play a disabled audio source on '" + name() + "'");
        return;
    }
    if (!clip_) {
        Debug::LogWarning("[Audio] audio source on '" + name() + "' has no clip to play");
        return;
    }
    // Only a stopped source honours the start frame set through setTime. It is cleared next, so it
    // serves a single Play.
    position_ = state_ == State::Stopped ? startFrame_ : 0.0;
    startFrame_ = 0.0;
    state_ = State::Playing;
    voice_ = AudioSystem::Get().NextVoiceId();
}

void AudioSource::Pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::UnPause() {
    if (state_ == State::Paused) state_ = State::Playing;
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    position_ = 0.0;
    startFrame_ = 0.0;
    oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("[Audio] cannot play a one-shot on a disabled audio source on '" +
                          name() + "'");
        return;
    }
    if (!clip) {
        Debug::LogWarning("[Audio] PlayOneShot on '" + name() + "' was given no clip");
        return;
    }
    // The one-shot gets its own voice id and position, so several can overlap, even of the same
    // clip.
    oneShots_.push_back(
        {std::move(clip), std::max(0.0f, volumeScale), 0.0, AudioSystem::Get().NextVoiceId()});
}

void AudioSource::Advance(double seconds, bool listenerPaused) {
    // Pausing the source holds its one-shots as well, while a merely stopped source lets them run.
    if ((listenerPaused && !ignoreListenerPause_) || state_ == State::Paused) return;
    // Pitch scales the speed: 1/60 second at pitch 2 is 44100 / 60 * 2 = 1470 frames.
    const double frames = seconds * kRate * pitch_;
    if (state_ == State::Playing) {
        position_ += frames;
        const double length = clipFrames();
        if (position_ >= length) {
            // The remainder keeps the overshoot, so loops do not drift: 44735 in a clip of 44100
            // frames continues at 635. The length check keeps fmod from dividing by zero on an
            // empty clip.
            if (loop_ && length > 0.0)
                position_ = std::fmod(position_, length);
            else {
                // Ended by itself: the one-shots play on.
                state_ = State::Stopped;
                position_ = 0.0;
                startFrame_ = 0.0;
            }
        }
    }
    std::erase_if(oneShots_, [frames](OneShot& s) {
        s.position += frames;
        return s.position >= double(s.clip->samples());
    });
}

void AudioSource::CollectVoices(const audio_detail::ListenerPose& listener, float masterVolume,
                                bool listenerPaused, audio_detail::MixState& out) const {
    // Must match the test in Advance, so that a source is heard exactly when its clock runs.
    if ((listenerPaused && !ignoreListenerPause_) || state_ == State::Paused) return;
    if (state_ != State::Playing && oneShots_.empty()) return;
    audio_detail::SpatialParams params{panStereo_, spatialBlend_, minDistance_, maxDistance_};
    // The transform matters only when some of the sound is spatial.
    Vector3 at = spatialBlend_ > 0.0f ? transform()->position() : Vector3::zero();
    audio_detail::StereoGain gain = audio_detail::SourceGain(params, at, listener);
    // A muted source still sends its voices, at zero gain, so unmuting changes only the gain and
    // the voice ids stay the same.
    const float level = mute_ ? 0.0f : volume_ * masterVolume;
    auto add = [&](uint64_t id, const AudioClip& clip, double position, float scale, bool loop) {
        out.voices.push_back({id, clip.clipData(), position, pitch_, gain.left * level * scale,
                              gain.right * level * scale, loop});
    };
    // State Playing implies a clip: Play refuses to start without one and setClip stops first.
    if (state_ == State::Playing) add(voice_, *clip_, position_, 1.0f, loop_);
    for (const OneShot& s : oneShots_)
        add(s.voice, *s.clip, s.position, s.volumeScale, false);
}

}  // namespace engine
