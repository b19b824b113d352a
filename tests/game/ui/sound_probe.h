#pragma once
// Sound effects with silent clips of known names, and a count of the players playing them.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "game/audio/sound_fx.h"

namespace screen_test {

inline std::shared_ptr<engine::AudioClip> QuietClip(const std::string& name, float seconds = 5) {
    std::vector<float> samples(static_cast<size_t>(44100 * seconds), 0.0f);
    return engine::AudioClip::Create(name, std::move(samples), 1, 44100);
}

inline flipline::SoundFX* MakeSoundFX() {
    auto* fx = engine::GameObject::Create("SoundFX")->AddComponent<flipline::SoundFX>();
    fx->coin = QuietClip("coin");
    fx->soundNotice = QuietClip("soundNotice");
    fx->soundError = QuietClip("soundError");
    return fx;
}

// Players of the named clip alive now (each effect gets its own for the clip's length).
inline int Playing(const std::string& clip) {
    int n = 0;
    for (auto* s : engine::FindObjectsOfType<engine::AudioSource>())
        n += s->gameObject()->name() == "TempAudio - " + clip;
    return n;
}

}  // namespace screen_test
