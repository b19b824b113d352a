#pragma once
// The bike's input source in a race: the four hold buttons, and the keyboard and the gamepad
// through the same source (race_controls.h); the buttons light up for the keys and the pad as
// for a finger. A missing rotate button leaves that rotation to the device's tilt.
#include "bike/bike_input.h"
#include "engine/object.h"
#include "game/core/singleton.h"
#include "game/race/race_controls.h"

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

  protected:
    void Update() override;

  private:
    // Held on the keyboard or the pad.
    bool HeldElsewhere(RaceControl control) const;
};

}  // namespace flipline
