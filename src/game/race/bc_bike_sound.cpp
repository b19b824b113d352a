/*
 * Drives the engine loop's audio source: each frame the bike's throttle and speed go through
 * EngineSound, and the resulting pitch and volume go to the source. Both components must sit on
 * this object, or Update does nothing.
 */
#include "game/race/bc_bike_sound.h"

#include "bike/bike_physics.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "game/audio/sound_manager.h"

namespace flipline {

void BC_BikeSound::Awake() {
    audioSource_ = GetComponent<engine::AudioSource>();
    bikeController_ = GetComponent<bike::BikePhysics>();
    // The model starts from the source's own settings, with both pitches equal, so the first step
    // continues from there.
    if (engine::AudioSource* a = audioSource_.get()) {
        sound_.pitch = a->pitch();
        sound_.prevPitch = a->pitch();
        sound_.volume = a->volume();
    }
}

void BC_BikeSound::Update() {
    engine::AudioSource* a = audioSource_.get();
    bike::BikePhysics* b = bikeController_.get();
    if (!a || !b) return;
    sound_.engineFlow = EngineFlow;
    sound_.Step(b->Accelerating() > 0.5f, b->Speed(), SoundManager::Volume(),
                engine::Time::deltaTime());
    a->setPitch(sound_.pitch);
    a->setVolume(sound_.volume);
}

}  // namespace flipline
