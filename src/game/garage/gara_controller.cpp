/*
 * Counts each unlock, playing its sound if a SoundFX exists, and hides the tutorial by
 * deactivating its object.
 */
#include "game/garage/gara_controller.h"

#include "engine/game_object.h"
#include "game/audio/sound_fx.h"

namespace flipline {

void GaraController::UnLockBikeAndCharEffect(bool) {
    ++unlockEffects;
    if (SoundFX* fx = SoundFX::Instance()) fx->UnlockSound();
}

void TutorialHome::Hide() {
    gameObject()->SetActive(false);
}

}  // namespace flipline
