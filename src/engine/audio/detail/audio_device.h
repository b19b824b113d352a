#pragma once
// The SDL output device and the hand-over of mix states to its thread. The main thread submits
// a whole state each frame; the device thread picks up the newest one when it can take the lock
// without waiting, so the callback never blocks on the game.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/detail/mix_state.h"
#include "engine/audio/detail/mixer.h"

namespace engine::audio_detail {

class AudioDevice {
  public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the default output (16-bit stereo at the mixer's rate; SDL converts when the
    // hardware wants something else). False with the reason in `error`.
    bool Open(std::string& error);
    void Close();
    bool isOpen() const { return device_ != 0; }
    // "dummy", "disk", "pulseaudio", ...
    const std::string& driver() const { return driver_; }
    int bufferFrames() const { return bufferFrames_; }

    void Submit(MixState state);

  private:
    static void Callback(void* self, uint8_t* stream, int bytes);
    void Fill(int16_t* out, int frames);
    void TakePending();

    uint32_t device_ = 0;
    bool ownsSubsystem_ = false;
    std::string driver_;
    int bufferFrames_ = 0;

    std::mutex mutex_;  // guards pending_, hasPending_ and trash_
    MixState pending_;
    bool hasPending_ = false;
    std::vector<std::shared_ptr<const ClipData>> trash_;

    // Device thread only.
    MixState current_;
    Mixer mixer_;
    std::vector<float> scratch_;
};

}  // namespace engine::audio_detail
