#pragma once
// The bike's input source in a race: the four hold buttons, and the keyboard through the same
// source (gas Right or D, brake Left or A, rotate counter-clockwise Up or W, clockwise Down or
// S). A missing rotate button leaves that rotation to the device's tilt.
#include "bike/bike_input.h"
#include "engine/object.h"
#include "game/core/singleton.h"

namespace flipline {

class BC_UIController;

class BC_MobileButton : public Singleton<BC_MobileButton>, public bike::ITouchInputSource {
  public:
    // Scene data; the rotate buttons may be left empty.
    engine::Ref<BC_UIController> GasButton;
    engine::Ref<BC_UIController> BrakeButton;
    engine::Ref<BC_UIController> RotateRightButton;
    engine::Ref<BC_UIController> RotateLeftButton;
    bool useKeyboard = true;

    bool GasPressed() const override;
    bool BrakePressed() const override;
    bool RotateCounterClockwisePressed() const override;
    bool RotateClockwisePressed() const override;
};

}  // namespace flipline
