/*
 * Forwards widget changes to the bound handler, or drops them when none is set.
 */
#include "game/audio/volume_control.h"

namespace flipline {

void VolumeControl::Changed(float value) {
    if (onChanged) onChanged(value);
}

void VolumeControl::Toggled(bool on) {
    if (onToggled) onToggled(on);
}

}  // namespace flipline
