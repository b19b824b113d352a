/*
 * Keeps the registered sources and listeners of a run and turns them into the voices to be heard.
 * BeginFrame moves each source's clock on, then EndFrame collects a complete new state from them
 * and submits it to the device, whose callback mixes it on another thread. Volume, pause and
 * listener changes are only stored here, so they reach the output with the next submitted state.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/detail/audio_device.h"
#include "engine/audio/detail/mixer.h"
#include "engine/audio/detail/spatial.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace engine {

// The public header repeats these two values instead of including the mixer; the build stops if
// they drift apart.
static_assert(AudioSystem::kSampleRate == audio_detail::kMixRate);
static_assert(AudioSystem::kRampFrames == audio_detail::kRampFrames);

struct AudioSystem::Impl {
    // Not owned: a source has to be unregistered before it is destroyed, as every frame goes
    // through these pointers.
    std::vector<AudioSource*> sources;
    std::vector<AudioListener*> listeners;  // enabled ones; the last is active
    float volume = 1.0f;
    bool paused = false;
    // Raised before use, so the first id is 1 and 0, the default in AudioSource, is never handed
    // out.
    uint64_t lastVoice = 0;
    audio_detail::AudioDevice device;
    // Apart from the device's own mixer, so rendering here does not disturb playback; it lives on
    // between calls, which lets successive renders continue.
    audio_detail::Mixer testMixer;
    // Stays empty; it gives deviceDriver() something to return by reference when no device is
    // open.
    std::string noDriver;

    audio_detail::ListenerPose Pose() const {
        audio_detail::ListenerPose pose;
        // Without a listener the default pose is used.
        if (!listeners.empty()) {
            Transform* t = listeners.back()->transform();
            pose.position = t->position();
            pose.rotation = t->rotation();
        }
        return pose;
    }

    audio_detail::MixState BuildState() const {
        audio_detail::MixState state;
        auto pose = Pose();
        for (const AudioSource* s : sources)
            s->CollectVoices(pose, volume, paused, state);
        return state;
    }
};

AudioSystem::AudioSystem() : impl_(std::make_unique<Impl>()) {
    Runtime::Current().AddSystem(this);
    if (Runtime::Current().options().openAudioDevice) OpenDevice();
}

AudioSystem::~AudioSystem() {
    // Closed first: this waits for a running callback, so nothing is mixing while the rest is
    // taken down.
    impl_->device.Close();
    // The run may already be gone here, hence TryCurrent.
    if (auto* rt = Runtime::TryCurrent()) rt->RemoveSystem(this);
    // Sources can outlive the system and must not keep a pointer to it.
    for (AudioSource* s : impl_->sources)
        s->system_ = nullptr;
}

AudioSystem& AudioSystem::Get() {
    return Runtime::Current().Service<AudioSystem>();
}

AudioSystem* AudioSystem::Find() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->FindService<AudioSystem>() : nullptr;
}

bool AudioSystem::deviceOpen() const {
    return impl_->device.isOpen();
}

const std::string& AudioSystem::deviceDriver() const {
    return impl_->device.isOpen() ? impl_->device.driver() : impl_->noDriver;
}

bool AudioSystem::OpenDevice() {
    std::string error;
    if (!impl_->device.Open(error)) {
        Debug::LogWarning("[Audio] no sound device (" + error + "); the game runs silent");
        return false;
    }
    Debug::Log("[Audio] output on '" + impl_->device.driver() + "', " +
               std::to_string(kSampleRate) + " Hz stereo, " +
               std::to_string(impl_->device.bufferFrames()) + "-frame buffer");
    // Hands over the current state at once, so sound need not wait for the next EndFrame.
    impl_->device.Submit(impl_->BuildState());
    return true;
}

void AudioSystem::CloseDevice() {
    impl_->device.Close();
}

float AudioSystem::volume() const {
    return impl_->volume;
}
void AudioSystem::setVolume(float v) {
    impl_->volume = std::clamp(v, 0.0f, 1.0f);
}
bool AudioSystem::paused() const {
    return impl_->paused;
}
void AudioSystem::setPaused(bool paused) {
    impl_->paused = paused;
}
AudioListener* AudioSystem::listener() const {
    return impl_->listeners.empty() ? nullptr : impl_->listeners.back();
}

std::vector<float> AudioSystem::RenderForTest(int frames) {
    // Two floats a frame: 441 frames, 10 ms, give 882 values.
    std::vector<float> out(size_t(std::max(0, frames)) * 2);
    impl_->testMixer.Apply(impl_->BuildState());
    impl_->testMixer.Render(out.data(), frames);
    // Drops the clips of finished voices, which would otherwise pile up in the mixer.
    impl_->testMixer.released().clear();
    return out;
}

int AudioSystem::wantedVoiceCount() const {
    // Builds a whole state just to count it, so the answer follows the same rules as the output.
    return static_cast<int>(impl_->BuildState().voices.size());
}

void AudioSystem::BeginFrame() {
    double dt = Time::unscaledDeltaTime();
    // The pause is passed on rather than skipping the loop, because some sources ignore it.
    for (AudioSource* s : impl_->sources)
        s->Advance(dt, impl_->paused);
}

void AudioSystem::EndFrame() {
    if (impl_->device.isOpen()) impl_->device.Submit(impl_->BuildState());
}

void AudioSystem::Register(AudioSource* source) {
    // Registering twice must not add a second entry, or the source would advance twice a frame.
    if (std::find(impl_->sources.begin(), impl_->sources.end(), source) == impl_->sources.end())
        impl_->sources.push_back(source);
    source->system_ = this;
}

void AudioSystem::Unregister(AudioSource* source) {
    std::erase(impl_->sources, source);
    source->system_ = nullptr;
}

void AudioSystem::AddListener(AudioListener* listener) {
    // Removing it first moves a listener that is added again to the end, where the active one
    // sits.
    std::erase(impl_->listeners, listener);
    impl_->listeners.push_back(listener);
    // Tested for exactly 2, so a third listener adds no further warning.
    if (impl_->listeners.size() == 2)
        Debug::LogWarning("[Audio] more than one audio listener is enabled; the newest one hears");
}

void AudioSystem::RemoveListener(AudioListener* listener) {
    // If the active one goes, the listener enabled before it takes over.
    std::erase(impl_->listeners, listener);
}

uint64_t AudioSystem::NextVoiceId() {
    return ++impl_->lastVoice;
}

}  // namespace engine
