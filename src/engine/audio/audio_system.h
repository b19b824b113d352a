#pragma once
// The audio module of a run: the sources and listeners, the logical clock, and the output.
//
// Each frame, on the main thread, every playing source's position moves on by the frame's
// unscaled time (BeginFrame), and at the end of the frame the full set of voices that should be
// heard is handed to the output (EndFrame). The output's thread only renders that state; it
// never decides whether something is playing. With no device the same state is kept, and
// RenderForTest renders it on the calling thread.
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime.h"

namespace engine {

class AudioSource;
class AudioListener;

class AudioSystem final : public FrameSystem {
  public:
    static constexpr int kSampleRate = 44100;
    // Gain changes, mid-clip starts and stops are spread over this many frames (5 ms).
    static constexpr int kRampFrames = 220;

    // Joins the frame and opens the sound device; without one, logs one line and runs silent.
    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // This run's audio, made on first use.
    static AudioSystem& Get();
    static AudioSystem* Find();

    bool deviceOpen() const;
    // The SDL driver in use ("dummy", "disk", "pulseaudio", ...), empty without a device.
    const std::string& deviceDriver() const;
    // Tries the device again; false (and one log line) when there is none.
    bool OpenDevice();
    // Goes silent; sources keep playing on the logical clock.
    void CloseDevice();

    float volume() const;
    void setVolume(float v);
    bool paused() const;
    void setPaused(bool paused);
    AudioListener* listener() const;

    // The next `frames` stereo frames of the mix (interleaved floats), as the device would get
    // them from the current state, rendered here. Successive calls continue one another.
    std::vector<float> RenderForTest(int frames);
    // Voices that should be heard now (playing clips and one-shots).
    int wantedVoiceCount() const;

    int order() const override { return 50; }
    void BeginFrame() override;
    void EndFrame() override;

  private:
    friend class AudioSource;
    friend class AudioListener;
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    void AddListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);
    uint64_t NextVoiceId();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
