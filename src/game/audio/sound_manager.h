#pragma once
// Sound effects: the effect volume kept in the settings ("SoundManager"), one-shot players that
// live as long as their clip, a small pool of reusable players and clips looked up by name.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math/vector3.h"

namespace engine {
class AudioClip;
class AudioSource;
class Transform;
}  // namespace engine

namespace flipline {

class VolumeControl;

class SoundManager : public engine::Behaviour {
  public:
    // One pooled player.
    struct SoundObj {
        engine::GameObject* gameObject = nullptr;
        engine::AudioSource* aSource = nullptr;
    };

    // Scene data.
    bool loadAllSoundsAtStart = false;
    std::string soundPath = "Sounds";
    engine::AudioSource* audioSource = nullptr;
    std::shared_ptr<engine::AudioClip> defaultClip;
    VolumeControl* volumeControl = nullptr;
    float maxVolume = 1.0f;
    int soundObjTempList = 10;
    engine::Transform* parrentTransform = nullptr;

    static SoundManager* instance() { return instance_; }
    static float Volume() { return volume_; }
    void SetStoredVolume(float v);
    static const std::map<std::string, std::shared_ptr<engine::AudioClip>>& allSounds() {
        return allSounds_;
    }
    static std::vector<SoundObj>& soundObjList() { return soundObjList_; }
    static std::string TAG();

    // Plays a clip once on a new player that is removed when the clip ends.
    static void PlayClip(std::shared_ptr<engine::AudioClip> clip, bool setPos, engine::Vector3 pos,
                         float maxDistance, float minDistance, float spatialBlend);
    // Plays a clip of the sound folder by name.
    static void Play(const std::string& fileName);
    // Plays on a free pooled player (one already holding the clip first).
    static void PlayTemp(std::shared_ptr<engine::AudioClip> clip, bool setPos, engine::Vector3 pos);
    // The folder's sound effects, by name (not the music loops, which the music player loads).
    static void LoadAllSounds(const std::string& path);
    void SetPlay(const std::string& fileName) { Play(fileName); }
    void SetPlay(std::shared_ptr<engine::AudioClip> clip);
    void SetVolume(float value) { SetStoredVolume(value); }
    void ToggleSound(bool isOn);
    void TestComboSound();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    static inline thread_local SoundManager* instance_ = nullptr;
    static inline thread_local float volume_ = 1.0f;
    static inline thread_local std::map<std::string, std::shared_ptr<engine::AudioClip>> allSounds_;
    static inline thread_local std::vector<SoundObj> soundObjList_;
};

}  // namespace flipline
