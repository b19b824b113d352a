#pragma once
// Plays clips on an object. Its state (playing, time) is kept on the main thread and advances
// with the frame's unscaled time, so it reads the same with or without a sound device.
//
//   auto* s = go->AddComponent<AudioSource>(AudioClip::Load("audio/engine"));
//   s->setLoop(true);
//   s->setPitch(0.8f + throttle);   // resampled: higher and faster
//   s->PlayOneShot(AudioClip::Load("audio/coin"));
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/component.h"

namespace engine {

class AudioClip;
class AudioSystem;
namespace audio_detail {
struct MixState;
struct ListenerPose;
}  // namespace audio_detail

class AudioSource : public Behaviour {
  public:
    AudioSource() = default;
    // With playOnAwake (the default) it starts as soon as it is enabled.
    explicit AudioSource(std::shared_ptr<AudioClip> clip) : clip_(std::move(clip)) {}
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Another clip stops what is playing.
    void setClip(std::shared_ptr<AudioClip> clip);

    // 0..1.
    float volume() const { return volume_; }
    void setVolume(float v);
    // 0..3; 1 plays as recorded, 2 an octave up and twice as fast.
    float pitch() const { return pitch_; }
    void setPitch(float p);
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    // Silent, but time runs on.
    bool mute() const { return mute_; }
    void setMute(bool on) { mute_ = on; }
    // Plays whenever it becomes enabled.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }
    // Keeps playing while AudioListener::pause is set (menu sounds over a paused game).
    bool ignoreListenerPause() const { return ignoreListenerPause_; }
    void setIgnoreListenerPause(bool on) { ignoreListenerPause_ = on; }
    // -1 left .. 1 right, for the 2D part of the sound.
    float panStereo() const { return panStereo_; }
    void setPanStereo(float pan);
    // 0: 2D; 1: heard from the object's position relative to the AudioListener.
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float blend);
    // Full volume up to minDistance, fading linearly to silence at maxDistance.
    float minDistance() const { return minDistance_; }
    void setMinDistance(float d);
    float maxDistance() const { return maxDistance_; }
    void setMaxDistance(float d);

    // The main clip only; one-shots do not count.
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // Play position in seconds. Set while stopped, it is where the next Play starts.
    float time() const;
    void setTime(float seconds);
    int timeSamples() const;
    void setTimeSamples(int frame);

    // Starts the clip: from `time` when stopped, from the start when playing or paused.
    // Refused (with a warning) on a disabled source or without a clip.
    void Play();
    void Pause();
    void UnPause();
    // Stops the clip and every one-shot; time goes back to 0.
    void Stop();
    // Plays a clip over whatever is playing, with this source's volume, pitch and position;
    // the source's own clip and time do not change.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    int playingOneShots() const { return static_cast<int>(oneShots_.size()); }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.0f;
        double position = 0.0;  // frames
        uint64_t voice = 0;
    };

    // Advances the logical clock by `seconds` of unscaled time.
    void Advance(double seconds, bool listenerPaused);
    void CollectVoices(const audio_detail::ListenerPose& listener, float masterVolume,
                       bool listenerPaused, audio_detail::MixState& out) const;
    double clipFrames() const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool ignoreListenerPause_ = false;
    float panStereo_ = 0.0f;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;

    State state_ = State::Stopped;
    double position_ = 0.0;    // frames, while playing or paused
    double startFrame_ = 0.0;  // where the next Play starts when stopped
    uint64_t voice_ = 0;
    std::vector<OneShot> oneShots_;
    AudioSystem* system_ = nullptr;  // set while registered
};

}  // namespace engine
