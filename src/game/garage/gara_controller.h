#pragma once
// The showroom: the chosen bike and rider standing on their spots, the camera's three poses
// and the four effects. The garage screens tell it what is browsed and fitted:
//
//   if (auto* gara = GaraController::Instance()) gara->OnSelectBike(&bike);
//
// Every operation does nothing for an absent argument; effects do nothing when not set.
#include <string>

#include "engine/object.h"
#include "game/core/singleton.h"
#include "game/data/item_catalogues.h"
#include "game/garage/garage_states.h"

namespace engine {
class Camera;
class GameObject;
class ObjectTemplate;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace flipline {

class BikeCustomizeItem;
class GarageCamera;

class GaraController : public Singleton<GaraController> {
  public:
    // Scene data.
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<GarageCamera> m_CameraController;
    engine::Ref<engine::Transform> homePivot, bikeSpawnPos, CharacterSpawnPos;
    engine::Ref<engine::Transform> cameraHome, cameraBike, cameraCharacter;
    engine::Ref<engine::ParticleSystem> buyItem, selectBikeAndChar, unlockParticle, upgradeParticle;

    // State: the models shown, how many were placed (up to 2: the first two play no effect),
    // the shown bike's dressing.
    engine::Ref<engine::GameObject> saveBikeObject, saveCharacterObject;
    int countCheck = 0;
    engine::Ref<BikeCustomizeItem> currentBikeItem;
    // Catalogue index of the shown bike and rider (0: none).
    int shownBike = 0;
    int shownCharacter = 0;

    // The camera's pose for a garage state, the spots shown for it; `canDrag` is not read.
    void CanDragCamera(UIGaraSelectState state, bool canDrag = false);
    // Replaces the shown bike (or rider) with a copy of its garage template on its spot and
    // dresses the bike with its fitted parts. The bike already shown is only dressed again.
    void OnSelectBike(const BikeData* bike);
    void OnSelectCharacter(const CharacterData* rider);
    // The shown bike wears the part, owned or not (a preview).
    void OnSelectColor(const ColorModel* colour);
    void OnSelectRim(const RimModel* rim);
    void OnSelectWheel(const WheelModel* wheel);

    void SelectBikeAndCharEffect(bool isBike);
    void UnLockBikeAndCharEffect(bool isBike);
    void BuyItemEffect();
    void UpgradeEffect();

  protected:
    void Start() override;

  private:
    engine::GameObject* Place(const engine::ObjectTemplate& model, engine::Transform* spot,
                              engine::Ref<engine::GameObject>& shown);
    void PlayAt(engine::ParticleSystem* effect, engine::Transform* spot);
};

}  // namespace flipline
