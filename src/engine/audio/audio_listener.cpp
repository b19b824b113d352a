/*
 * Forwards the listener's volume, pause and enable events to the run's AudioSystem, which holds
 * the state; active and OnDisable go through Find and accept a null result, so they also work once
 * the Runtime is gone.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"

namespace engine {

float AudioListener::volume() {
    return AudioSystem::Get().volume();
}
void AudioListener::setVolume(float v) {
    AudioSystem::Get().setVolume(v);
}
bool AudioListener::pause() {
    return AudioSystem::Get().paused();
}
void AudioListener::setPause(bool paused) {
    AudioSystem::Get().setPaused(paused);
}
AudioListener* AudioListener::active() {
    AudioSystem* system = AudioSystem::Find();
    return system ? system->listener() : nullptr;
}

void AudioListener::OnEnable() {
    AudioSystem::Get().AddListener(this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* system = AudioSystem::Find()) system->RemoveListener(this);
}

}  // namespace engine
