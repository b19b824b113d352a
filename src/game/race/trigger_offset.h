#pragma once
// A camera lift zone: raises (or, with a negative target, lowers) the race camera while the
// bike is inside, the most at the zone's centre.
#include "game/race/camera_zone.h"

namespace flipline {

class TriggerOffset : public CameraZone {
  public:
    // Level file field: metres at the centre.
    float targetOffset = -1.0f;

  protected:
    float target() const override { return targetOffset; }
    float& Value(BC_Camera& camera) const override;
};

}  // namespace flipline
