/*
 * Maps game events to clips and hands them to SoundManager as one-shot sounds. LoadClips has to
 * fill the clip fields first, unless the scene already did; after that each named method passes
 * its own clip, with the caller's position and distance, to the private Play. No playing state is
 * kept here, so the same effect can overlap itself.
 */
#include "game/audio/sound_fx.h"

#include "engine/audio/audio_clip.h"
#include "game/audio/sound_manager.h"

namespace flipline {

// The path is the folder, a slash and the clip name, so the default folder gives "audio/click".
// Calling it again replaces the clips held so far. The names must match the audio files exactly,
// including their mixed case.
void SoundFX::LoadClips(const std::string& folder) {
    auto load = [&](const char* name) { return engine::AudioClip::Load(folder + "/" + name); };
    click = load("click");
    startSndFx = load("startSndFx");
    winSound = load("winSound");
    confetti = load("confetti");
    congratulations = load("congratulations");
    crashSndFx = load("crashSndFx");
    loseSound = load("loseSound");
    flip = load("flip");
    landing = load("landing");
    checkPoint = load("checkPoint");
    hitBike = load("hitBike");
    explosion = load("explosion");
    upgradeSnd = load("upgradeSnd");
    unlock = load("unlock");
    spin = load("spin");
    coin = load("coin");
    star = load("star");
    claimGift = load("claimGift");
    soundNotice = load("soundNotice");
    soundError = load("soundError");
}

// An empty clip is dropped inside PlayClip, so an effect that was not loaded is silent. The
// caller's distance becomes the maximum distance, with 1 as the minimum and 0 as the spatial
// blend.
void SoundFX::Play(const Clip& clip, engine::Vector3 pos, float distance) {
    SoundManager::PlayClip(clip, true, pos, distance, 1.0f, 0.0f);
}

void SoundFX::ClickSnd(engine::Vector3 p, float d) {
    Play(click, p, d);
}
void SoundFX::ConfettiSnd(engine::Vector3 p, float d) {
    Play(confetti, p, d);
}
void SoundFX::startSnd(engine::Vector3 p, float d) {
    Play(startSndFx, p, d);
}
void SoundFX::WinSound(engine::Vector3 p, float d) {
    Play(winSound, p, d);
}
void SoundFX::winCongratulationSnd(engine::Vector3 p, float d) {
    Play(congratulations, p, d);
}
void SoundFX::crashSnd(engine::Vector3 p, float d) {
    Play(crashSndFx, p, d);
}
void SoundFX::Lose(engine::Vector3 p, float d) {
    Play(loseSound, p, d);
}
void SoundFX::FlipSound(engine::Vector3 p, float d) {
    Play(flip, p, d);
}
void SoundFX::LandingSnd(engine::Vector3 p, float d) {
    Play(landing, p, d);
}
void SoundFX::CheckPointSnd(engine::Vector3 p, float d) {
    Play(checkPoint, p, d);
}
void SoundFX::HitBikeSnd(engine::Vector3 p, float d) {
    Play(hitBike, p, d);
}
void SoundFX::Explosion(engine::Vector3 p, float d) {
    Play(explosion, p, d);
}
void SoundFX::UpgradeSuccess(engine::Vector3 p, float d) {
    Play(upgradeSnd, p, d);
}
void SoundFX::UnlockSound(engine::Vector3 p, float d) {
    Play(unlock, p, d);
}
void SoundFX::SpinSnd(engine::Vector3 p, float d) {
    Play(spin, p, d);
}
void SoundFX::CoinSnd(engine::Vector3 p, float d) {
    Play(coin, p, d);
}
void SoundFX::StarSnd(engine::Vector3 p, float d) {
    Play(star, p, d);
}
void SoundFX::ClaimGift(engine::Vector3 p, float d) {
    Play(claimGift, p, d);
}
void SoundFX::ToastNotice(engine::Vector3 p, float d) {
    Play(soundNotice, p, d);
}
void SoundFX::ToastError(engine::Vector3 p, float d) {
    Play(soundError, p, d);
}

}  // namespace flipline
