#include "game/garage/gara_controller.h"

#include "engine/game_object.h"

namespace flipline {

// The sound is the caller's: the game flow plays it with the gift.
void GaraController::UnLockBikeAndCharEffect(bool) {
    ++unlockEffects;
}

void TutorialHome::Hide() {
    gameObject()->SetActive(false);
}

}  // namespace flipline
