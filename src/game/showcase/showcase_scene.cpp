/*
 * Assembles the showcase from its world and UI builders, then adds looping music if the clip
 * loads.
 */
#include "game/showcase/showcase_scene.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/graphics/camera.h"
#include "game/showcase/showcase_ui.h"
#include "game/showcase/showcase_world.h"

namespace flipline {

void BuildShowcaseScene(engine::Scene) {
    // The world comes first because it supplies the camera that carries the audio listener, which
    // the music is heard through.
    engine::Camera* camera = showcase::BuildWorld();
    camera->gameObject()->AddComponent<engine::AudioListener>();
    showcase::BuildUi();
    if (auto music = engine::AudioClip::Load("audio/music_garage")) {
        auto* player =
            engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>(music);
        player->setLoop(true);
        player->setVolume(0.6f);
    }
}

}  // namespace flipline
