#pragma once
// A speed zone, heard through the trigger forwarder beside it: while the bike stays inside,
// its top speed and motor are multiplied; leaving puts both back to normal.
#include "bike/trigger_forwarder.h"
#include "engine/component.h"
#include "engine/object.h"

namespace bike {
class BikePhysics;
}

namespace flipline {

class TriggerSpeed : public engine::Behaviour, public bike::ITriggerReceiver {
  public:
    // Level file fields.
    float SpeedMulti = 2.0f;
    float MotorMulti = 2.0f;
    // The bike that came in.
    engine::Ref<bike::BikePhysics> bikeControl;

    void OnForwardedTriggerEnter(bike::TriggerForwarder& from, engine::Collider2D& other) override;
    void OnForwardedTriggerStay(bike::TriggerForwarder& from, engine::Collider2D& other) override;
    void OnForwardedTriggerExit(bike::TriggerForwarder& from, engine::Collider2D& other) override;

  protected:
    void Awake() override;
};

}  // namespace flipline
