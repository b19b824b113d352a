#pragma once
// A camera zoom zone: pulls the race camera back while the bike is inside, the most at the
// zone's centre (a big jump or a drop the player should see whole).
#include "game/race/camera_zone.h"

namespace flipline {

class TriggerZoom : public CameraZone {
  public:
    // Level file field: metres farther at the centre.
    float targetZoom = 10.0f;

  protected:
    float target() const override { return targetZoom; }
    float& Value(BC_Camera& camera) const override;
};

}  // namespace flipline
