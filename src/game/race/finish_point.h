#pragma once
// The finish line: the first touch while the run is live wins it and sets off the finish
// effect (the celebration over the arch) with its confetti sound.
#include <string>

#include "bike/trigger_forwarder.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace flipline {

class FinishPoint : public engine::Behaviour, public bike::ITriggerReceiver {
  public:
    // Level file field: the effect shown on arrival (optional).
    std::string vfxPath;
    engine::Ref<engine::GameObject> finishVFX;

    void CompleteEffect();
    void OnForwardedTriggerEnter(bike::TriggerForwarder& from, engine::Collider2D& other) override;

  protected:
    void Awake() override;
};

}  // namespace flipline
