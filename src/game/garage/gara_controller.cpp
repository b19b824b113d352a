/*
 * Keeps one bike and one rider standing on their spots in the showroom and moves the camera
 * between its poses as the screens change state. Start fills both spots from the loaded data;
 * later selections go through Place, which swaps the model and plays the selection effect. Parts
 * browsed afterwards go to the customize item found on the placed bike, so a bike has to be
 * selected before colour, rim or wheel calls do anything.
 */
#include "game/garage/gara_controller.h"

#include "engine/game_object.h"
#include "engine/graphics/particle_system.h"
#include "engine/transform.h"
#include "game/data/data_manager.h"
#include "game/garage/bike_customize_item.h"
#include "game/garage/garage_camera.h"
#include "game/garage/garage_models.h"

namespace flipline {

namespace {

constexpr int kQuietSpawns = 2;

void ShowSpot(engine::Transform* spot, bool shown) {
    if (spot) spot->gameObject()->SetActive(shown);
}

}  // namespace

void GaraController::Start() {
    countCheck = 0;
    // The selection stands in the room from the first frame; the screens' first browse
    // notifications then find it already there.
    DataManager* dm = DataManager::Instance();
    // Without loaded data both spots stay empty, and the first two later placements are then the
    // silent ones.
    if (!dm || !dm->isLoaded) return;
    OnSelectBike(&dm->currentBike());
    OnSelectCharacter(&dm->currentCharacter());
}

void GaraController::CanDragCamera(UIGaraSelectState state, bool) {
    GarageCamera* cam = m_CameraController.get();
    if (!cam) return;
    // Pivots are handed over as local positions, so they match the camera's own pivot only if both
    // are measured in the same parent space. A missing pivot still changes canDrag but starts no
    // glide.
    auto pose = [&](engine::Transform* pivot, engine::Transform* eye, bool turning) {
        cam->canDrag = turning;
        if (pivot) cam->SetTarget(pivot->localPosition(), eye);
    };
    switch (state) {
        case UIGaraSelectState::Home:
            ShowSpot(bikeSpawnPos.get(), true);
            ShowSpot(CharacterSpawnPos.get(), true);
            pose(homePivot.get(), cameraHome.get(), false);
            break;
        case UIGaraSelectState::SelectBike:
            ShowSpot(CharacterSpawnPos.get(), false);
            ShowSpot(bikeSpawnPos.get(), true);
            pose(bikeSpawnPos.get(), cameraBike.get(), true);
            break;
        case UIGaraSelectState::SelectCharacter:
            ShowSpot(bikeSpawnPos.get(), false);
            ShowSpot(CharacterSpawnPos.get(), true);
            pose(CharacterSpawnPos.get(), cameraCharacter.get(), true);
            break;
        // Leaves the spots, the camera and canDrag as the previous state set them.
        case UIGaraSelectState::None:
            break;
    }
}

engine::GameObject* GaraController::Place(const engine::ObjectTemplate& model,
                                          engine::Transform* spot,
                                          engine::Ref<engine::GameObject>& shown) {
    if (engine::GameObject* old = shown.get()) engine::Object::Destroy(old);
    engine::GameObject* made = model.Instantiate(spot);
    made->transform()->setLocalPosition({});
    made->transform()->setLocalRotation(engine::Quaternion::identity());
    shown = made;
    // The count stops at 2. When Start places both models it goes 0, 1, 2 in silence, and the next
    // bike or rider placed plays the effect.
    if (countCheck < kQuietSpawns)
        ++countCheck;
    else
        PlayAt(selectBikeAndChar.get(), spot);
    return made;
}

void GaraController::OnSelectBike(const BikeData* bike) {
    DataManager* dm = DataManager::Instance();
    if (!bike || !dm || !bikeSpawnPos) return;
    // An empty saveBikeObject forces a placement even when the index matches. The index and the
    // customize item are renewed together with the model, so the dressing below reaches the new
    // bike.
    if (shownBike != bike->index || !saveBikeObject) {
        engine::GameObject* made =
            Place(GarageBikeTemplate(*bike, dm->colorList), bikeSpawnPos.get(), saveBikeObject);
        shownBike = bike->index;
        currentBikeItem = made->GetComponent<BikeCustomizeItem>();
    }
    if (BikeCustomizeItem* item = currentBikeItem.get()) item->OnLoadBike(dm, bike, false);
}

void GaraController::OnSelectCharacter(const CharacterData* rider) {
    if (!rider || !CharacterSpawnPos) return;
    // Unlike a bike, a rider already shown is not dressed again, so this returns without touching
    // the model or playing an effect.
    if (shownCharacter == rider->index && saveCharacterObject) return;
    Place(GarageRiderTemplate(*rider), CharacterSpawnPos.get(), saveCharacterObject);
    shownCharacter = rider->index;
}

void GaraController::OnSelectColor(const ColorModel* colour) {
    if (colour && currentBikeItem) currentBikeItem->OnColorChanged(colour->materialGara);
}

void GaraController::OnSelectRim(const RimModel* rim) {
    if (rim && currentBikeItem) currentBikeItem->OnRimChanged(rim->rimTemplate);
}

void GaraController::OnSelectWheel(const WheelModel* wheel) {
    if (wheel && currentBikeItem) currentBikeItem->OnWheelChanged(wheel->materialWheel);
}

void GaraController::PlayAt(engine::ParticleSystem* effect, engine::Transform* spot) {
    if (!effect) return;
    // With no spot the effect plays where it already stands, as the buy and upgrade effects do.
    if (spot) effect->transform()->setPosition(spot->position());
    effect->Play();
}

void GaraController::SelectBikeAndCharEffect(bool isBike) {
    PlayAt(selectBikeAndChar.get(), isBike ? bikeSpawnPos.get() : CharacterSpawnPos.get());
}

// The sound is the caller's: the flow and the screens play it with the unlock.
void GaraController::UnLockBikeAndCharEffect(bool isBike) {
    PlayAt(unlockParticle.get(), isBike ? bikeSpawnPos.get() : CharacterSpawnPos.get());
}

void GaraController::BuyItemEffect() {
    PlayAt(buyItem.get(), nullptr);
}

void GaraController::UpgradeEffect() {
    PlayAt(upgradeParticle.get(), nullptr);
}

}  // namespace flipline
