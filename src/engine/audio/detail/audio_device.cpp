#include "engine/audio/detail/audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::audio_detail {

namespace {

// About 12 ms at 44.1 kHz: low latency without starving on a busy frame.
constexpr int kBufferFrames = 512;

int16_t ToS16(float x) {
    return static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

AudioDevice::~AudioDevice() {
    Close();
}

bool AudioDevice::Open(std::string& error) {
    if (isOpen()) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    ownsSubsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    scratch_.assign(size_t(kBufferFrames) * 2, 0.0f);
    trash_.reserve(128);
    // No allowed changes: SDL converts to whatever the hardware takes, we always mix at our rate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
        return false;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "?";
    bufferFrames_ = have.samples;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::Close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for a running callback
        device_ = 0;
    }
    if (ownsSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
    }
    current_ = {};
    mixer_ = Mixer();
    std::lock_guard lock(mutex_);
    pending_ = {};
    hasPending_ = false;
    trash_.clear();
}

void AudioDevice::Submit(MixState state) {
    MixState old;
    {
        std::lock_guard lock(mutex_);
        std::swap(pending_, state);
        hasPending_ = true;
        trash_.clear();
        old = std::move(state);
    }
    // `old` (an unread or consumed state) is freed here, on the main thread.
}

void AudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    static_cast<AudioDevice*>(self)->Fill(reinterpret_cast<int16_t*>(stream), bytes / 4);
}

void AudioDevice::TakePending() {
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) return;  // the main thread is submitting: take it next time
    if (hasPending_) {
        // The consumed state goes back to the pending slot; the main thread frees it.
        std::swap(pending_, current_);
        hasPending_ = false;
        mixer_.Apply(current_);
    }
    // Finished voices' clips are handed back so no clip memory is freed on this thread.
    auto& released = mixer_.released();
    trash_.insert(trash_.end(), std::make_move_iterator(released.begin()),
                  std::make_move_iterator(released.end()));
    released.clear();
}

void AudioDevice::Fill(int16_t* out, int frames) {
    TakePending();
    while (frames > 0) {
        int n = std::min(frames, static_cast<int>(scratch_.size() / 2));
        mixer_.Render(scratch_.data(), n);
        for (int i = 0; i < 2 * n; ++i)
            out[i] = ToS16(scratch_[i]);
        out += 2 * n;
        frames -= n;
    }
}

}  // namespace engine::audio_detail
