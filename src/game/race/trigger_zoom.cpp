/*
 * Hands the base zone the camera's zoom value to drive.
 */
#include "game/race/trigger_zoom.h"

#include "game/race/bc_camera.h"

namespace flipline {

float& TriggerZoom::Value(BC_Camera& camera) const {
    return camera.ZoomByItem();
}

}  // namespace flipline
