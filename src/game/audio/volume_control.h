#pragma once
// The settings control of a volume: a slider (0..1) or an on/off toggle. The screens that hold
// the real widget bind it here, so the audio managers do not depend on the UI.
#include <functional>

#include "engine/component.h"

namespace flipline {

class VolumeControl : public engine::Behaviour {
  public:
    enum class Kind { Slider, Toggle };
    Kind kind = Kind::Toggle;

    // Shows a value on the widget (slider position, or on when above 0).
    std::function<void(float value, float maximum)> show;
    // Called by the widget when the player changes it.
    void Changed(float value);
    void Toggled(bool on);
    std::function<void(float)> onChanged;
    std::function<void(bool)> onToggled;
};

}  // namespace flipline
