/*
 * Plays the unlock effect for a given bike or rider and, when it is new, places it in the showroom
 * before telling the garage screens; whichever of the two is absent is skipped.
 */
#include "game/garage/garage_gifts.h"

#include "engine/game_object.h"
#include "game/garage/gara_controller.h"
#include "game/garage/ui_garage.h"

namespace flipline {

namespace {

UIGarage* Garage() {
    return engine::FindObjectOfType<UIGarage>(true);
}

}  // namespace

void ShowGiftInGarage(const BikeData& bike, bool isNew) {
    GaraController* gara = GaraController::Instance();
    if (gara) gara->UnLockBikeAndCharEffect(true);
    // A gift that is not new leaves the shown model alone.
    if (!isNew) return;
    if (gara) gara->OnSelectBike(&bike);
    if (UIGarage* garage = Garage()) garage->OnGetBikeGift();
}

void ShowGiftInGarage(const CharacterData& rider, bool isNew) {
    GaraController* gara = GaraController::Instance();
    if (gara) gara->UnLockBikeAndCharEffect(false);
    if (!isNew) return;
    if (gara) gara->OnSelectCharacter(&rider);
    if (UIGarage* garage = Garage()) garage->OnGetCharacterGift();
}

}  // namespace flipline
