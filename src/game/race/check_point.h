#pragma once
// A checkpoint: the first valid touch while racing sets the revive point (half a metre above
// it), shows its marker and spends it until the start animation re-arms it.
#include <string>

#include "bike/trigger_forwarder.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace flipline {

class CheckPoint : public engine::Behaviour, public bike::ITriggerReceiver {
  public:
    // Level file field: the marker shown once reached (optional).
    std::string activePath;

    engine::Ref<engine::GameObject> CheckpointActive;
    engine::Ref<bike::TriggerForwarder> currentTrigger;

    // Armed again: marker hidden, trigger forwarding.
    void SetupStart();
    bool spent() const;

    void OnForwardedTriggerEnter(bike::TriggerForwarder& from, engine::Collider2D& other) override;

  protected:
    void Awake() override;
};

}  // namespace flipline
