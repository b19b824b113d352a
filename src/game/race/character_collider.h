#pragma once
// On the rider's outfit: puts a trigger of the same shape on the rider's head and torso, and
// turns their first touch of the level's solid ground into a crash. Wheels never count.
#include <vector>

#include "bike/trigger_forwarder.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Collider2D;
}

namespace flipline {

class CharacterCollider : public engine::Behaviour, public bike::ITriggerReceiver {
  public:
    // Layers whose touch crashes (the solid level); set before the collider wakes.
    int crashLayers;

    CharacterCollider();
    const std::vector<engine::Ref<engine::Collider2D>>& sensors() const { return sensors_; }

    void OnForwardedTriggerEnter(bike::TriggerForwarder& from, engine::Collider2D& other) override;

  protected:
    void Awake() override;

  private:
    void AddSensor(engine::Collider2D* part);

    std::vector<engine::Ref<engine::Collider2D>> sensors_;
};

}  // namespace flipline
