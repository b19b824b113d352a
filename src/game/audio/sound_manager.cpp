/*
 * Plays sound effects by clip or by name at one shared volume. Awake registers the manager and
 * empties the static clip map and player pool; Start may fill both, then restores the saved volume
 * and binds the settings control. A sound asked for by name is looked up or loaded, then given to
 * an idle pooled player, or to a temporary object when none is free. The volume is copied to a
 * player as it starts, so sounds already running keep their old level.
 */
#include "game/audio/sound_manager.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "game/audio/volume_control.h"

namespace flipline {

namespace {
constexpr const char* kKey = "SoundManager";
}

std::string SoundManager::TAG() {
    return instance_ ? "[SoundManager] " : "";
}

void SoundManager::Awake() {
    instance_ = this;
    parrentTransform = transform();
    // Start compares the saved value with this one, so a missing setting leaves maxVolume in place
    // without a write.
    volume_ = maxVolume;
    allSounds_.clear();
    soundObjList_.clear();
}

void SoundManager::OnDestroy() {
    // The pool holds plain pointers to players, so the registered manager drops them as it goes;
    // another instance must leave them alone.
    if (instance_ != this) return;
    instance_ = nullptr;
    allSounds_.clear();
    soundObjList_.clear();
}

void SoundManager::Start() {
    // The pool is built under this flag alone. With it off, PlayTemp finds no player and each
    // named sound gets a temporary object.
    if (loadAllSoundsAtStart) {
        LoadAllSounds(soundPath);
        for (int i = 0; i < soundObjTempList; ++i) {
            auto* g = engine::GameObject::Create("SoundObj", parrentTransform);
            auto* s = g->AddComponent<engine::AudioSource>();
            s->setPlayOnAwake(false);
            soundObjList_.push_back({g, s});
        }
    }
    SetStoredVolume(engine::PlayerPrefs::GetFloat(kKey, maxVolume));
    if (volumeControl && volumeControl->kind == VolumeControl::Kind::Slider) {
        volumeControl->onChanged = [this](float v) { SetVolume(v); };
        // The slider passes the volume itself, not a fraction of maxVolume, and SetVolume stores
        // it unchanged.
        if (volumeControl->show) volumeControl->show(volume_, maxVolume);
    } else if (volumeControl) {
        volumeControl->onToggled = [this](bool on) { SetStoredVolume(on ? maxVolume : 0.0f); };
        if (volumeControl->show) volumeControl->show(volume_ != 0.0f ? 1.0f : 0.0f, 1.0f);
    } else {
        engine::Debug::LogWarning("[SoundManager] volumeSlider or soundToggle NOT FOUND!");
    }
    if (defaultClip) {
        if (!audioSource) audioSource = gameObject()->AddComponent<engine::AudioSource>();
        audioSource->setPlayOnAwake(false);
        audioSource->setClip(defaultClip);
        audioSource->setVolume(volume_);
    }
}

void SoundManager::SetStoredVolume(float v) {
    if (v == volume_) return;
    volume_ = v;
    engine::PlayerPrefs::SetFloat(kKey, v);
    engine::PlayerPrefs::Save();
    // Affects the default clip's own source, which a changed volume also starts if it is silent.
    if (defaultClip && audioSource) {
        audioSource->setVolume(v);
        if (!audioSource->isPlaying()) audioSource->Play();
    }
}

void SoundManager::PlayClip(std::shared_ptr<engine::AudioClip> clip, bool setPos,
                            engine::Vector3 pos, float maxDistance, float minDistance,
                            float spatialBlend) {
    if (!clip) return;
    // Works without a manager too: the object then has no parent, and the volume is static.
    engine::Transform* parent = instance_ ? instance_->parrentTransform : nullptr;
    auto* g = engine::GameObject::Create("TempAudio - " + clip->name(), parent);
    if (setPos) g->transform()->setPosition(pos);
    auto* s = g->AddComponent<engine::AudioSource>();
    s->setPlayOnAwake(false);
    s->setMaxDistance(maxDistance);
    s->setMinDistance(minDistance);
    s->setClip(clip);
    s->setVolume(volume_);
    s->setSpatialBlend(spatialBlend);
    s->Play();
    // The object is removed after the clip's length, so callers have nothing to release.
    engine::Object::Destroy(g, clip->length());
}

void SoundManager::Play(const std::string& fileName) {
    // At volume 0 the call ends before any lookup, so no clip is loaded for a sound nobody would
    // hear.
    if (fileName.empty() || !instance_ || volume_ <= 0.0f) return;
    auto it = allSounds_.find(fileName);
    // A clip found on disk is kept for later calls. A failed load is not remembered, so the next
    // request tries again and warns again.
    if (it == allSounds_.end()) {
        if (auto clip = engine::AudioClip::Load(instance_->soundPath + "/" + fileName))
            it = allSounds_.emplace(fileName, clip).first;
    }
    if (it != allSounds_.end()) {
        PlayTemp(it->second, false, engine::Vector3::zero());
        return;
    }
    engine::Debug::LogWarning(
        TAG() + " There is no sound file with the name [" + fileName +
        "] in any of the Resources folders.\n Check that the spelling of the fileName (without "
        "the extension) is correct or if the file exists in under a Resources folder");
}

void SoundManager::PlayTemp(std::shared_ptr<engine::AudioClip> clip, bool setPos,
                            engine::Vector3 pos) {
    // The first pass looks for an idle player that already holds this clip, the second takes any
    // idle one. Busy players are not interrupted.
    SoundObj* pick = nullptr;
    for (auto& o : soundObjList_)
        if (o.aSource && o.aSource->clip() == clip && !o.aSource->isPlaying()) {
            pick = &o;
            break;
        }
    if (!pick)
        for (auto& o : soundObjList_)
            if (o.aSource && !o.aSource->isPlaying()) {
                pick = &o;
                break;
            }
    if (!pick) {
        PlayClip(clip, false, engine::Vector3::zero(), 100.0f, 1.0f, 0.0f);
        return;
    }
    // Without setPos the player stays where its previous sound left it.
    if (setPos) pick->gameObject->transform()->setPosition(pos);
    pick->aSource->setClip(clip);
    pick->aSource->setVolume(volume_);
    pick->aSource->Play();
}

void SoundManager::LoadAllSounds(const std::string& path) {
    std::string folder = path.empty() && instance_ ? instance_->soundPath : path;
    // The music loops are the largest clips by far; the music player loads the one it plays.
    auto clips = engine::AudioClip::LoadAll(
        folder, [](const std::string& name) { return name.rfind("music_", 0) != 0; });
    for (auto& c : clips)
        if (c) allSounds_.emplace(c->name(), c);
    if (clips.empty()) engine::Debug::LogError("[LoadAllSounds] " + folder + " is not correct!?");
}

void SoundManager::SetPlay(std::shared_ptr<engine::AudioClip> clip) {
    PlayClip(std::move(clip), false, engine::Vector3::zero(), 100.0f, 1.0f, 0.0f);
}

// Gives the audible click and leaves the volume to the handler bound in Start. That handler has to
// run first, because Play is silent while the volume is 0.
void SoundManager::ToggleSound(bool isOn) {
    if (isOn) Play("sfx_click");
}

void SoundManager::TestComboSound() {
    // The names come from the map itself, so Play finds each one and adds nothing during the loop.
    for (auto& [name, clip] : allSounds_)
        Play(name);
}

}  // namespace flipline
