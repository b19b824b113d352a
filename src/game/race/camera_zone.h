#pragma once
// What the camera lift and zoom zones share. Heard through the trigger forwarder beside it:
// on entry the zone measures how far the touching collider is from its centre (unless the
// level gave a fixed distance); while it stays, the camera's value grows from 0 at that
// distance to the zone's target at the centre; leaving sets it back to 0.
#include "bike/trigger_forwarder.h"
#include "engine/component.h"
#include "engine/object.h"

namespace flipline {

class BC_Camera;

class CameraZone : public engine::Behaviour, public bike::ITriggerReceiver {
  public:
    // Level file fields.
    bool autoDistance = false;
    float maxDistance = 0.0f;
    engine::Ref<BC_Camera> mainCam;

    void OnForwardedTriggerEnter(bike::TriggerForwarder& from, engine::Collider2D& other) override;
    void OnForwardedTriggerStay(bike::TriggerForwarder& from, engine::Collider2D& other) override;
    void OnForwardedTriggerExit(bike::TriggerForwarder& from, engine::Collider2D& other) override;

  protected:
    void Awake() override;
    virtual float target() const = 0;
    // The camera's value this zone drives.
    virtual float& Value(BC_Camera& camera) const = 0;

  private:
    float DistanceTo(const engine::Collider2D& other) const;
};

}  // namespace flipline
