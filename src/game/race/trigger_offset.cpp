/*
 * Hands the base zone the camera's offset value to drive.
 */
#include "game/race/trigger_offset.h"

#include "game/race/bc_camera.h"

namespace flipline {

float& TriggerOffset::Value(BC_Camera& camera) const {
    return camera.OffsetByItem();
}

}  // namespace flipline
