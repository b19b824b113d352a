/*
 * Declares a singleton that holds one shared clip per effect and one method to play each. Callers
 * reach it through the singleton instance, check that it exists, and call the method for the
 * event; the clips must have been filled by the scene or by LoadClips before anything is heard.
 */
#pragma once
// The game's named sound effects, one operation each, played through the sound manager.
#include <memory>

#include "engine/math/vector3.h"
#include "game/core/singleton.h"

namespace engine {
// A forward declaration is enough, because shared_ptr can be held and copied with an incomplete
// type.
class AudioClip;
}

namespace flipline {

class SoundFX : public Singleton<SoundFX> {
  public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    // Scene data: one clip per effect.
    Clip click, startSndFx, winSound, confetti, congratulations, crashSndFx, loseSound, flip,
        landing, checkPoint, hitBike, explosion, upgradeSnd, unlock, spin, coin, star, claimGift,
        soundNotice, soundError;

    // Loads every clip by its name from the audio folder.
    void LoadClips(const std::string& folder = "audio");

    // The defaults let interface code call an effect without arguments: it then plays at the
    // origin with a maximum distance of 20. The other effects use the same defaults.
    void ClickSnd(engine::Vector3 pos = {}, float distance = 20);
    void startSnd(engine::Vector3 pos = {}, float distance = 20);
    void WinSound(engine::Vector3 pos = {}, float distance = 20);
    // The finish line's confetti going off.
    void ConfettiSnd(engine::Vector3 pos = {}, float distance = 20);
    void winCongratulationSnd(engine::Vector3 pos = {}, float distance = 20);
    void crashSnd(engine::Vector3 pos = {}, float distance = 20);
    void Lose(engine::Vector3 pos = {}, float distance = 20);
    void FlipSound(engine::Vector3 pos = {}, float distance = 20);
    void LandingSnd(engine::Vector3 pos = {}, float distance = 20);
    void CheckPointSnd(engine::Vector3 pos = {}, float distance = 20);
    void HitBikeSnd(engine::Vector3 pos = {}, float distance = 20);
    void Explosion(engine::Vector3 pos = {}, float distance = 20);
    void UpgradeSuccess(engine::Vector3 pos = {}, float distance = 20);
    void UnlockSound(engine::Vector3 pos = {}, float distance = 20);
    void SpinSnd(engine::Vector3 pos = {}, float distance = 20);
    void CoinSnd(engine::Vector3 pos = {}, float distance = 20);
    void StarSnd(engine::Vector3 pos = {}, float distance = 20);
    void ClaimGift(engine::Vector3 pos = {}, float distance = 20);
    void ToastNotice(engine::Vector3 pos = {}, float distance = 20);
    void ToastError(engine::Vector3 pos = {}, float distance = 20);

  private:
    // The common path of the named methods; a change to the fixed minimum distance or blend here
    // affects them all.
    void Play(const Clip& clip, engine::Vector3 pos, float distance);
};

}  // namespace flipline
