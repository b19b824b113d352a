#pragma once
// An on/off switch kept in a key-value setting (1 on, 0 off): whenever it is shown it shows
// the setting, and each change the player makes is written at once, so it survives the game
// being killed.
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Toggle;
}

namespace flipline {

class SettingToggle : public engine::Behaviour {
  public:
    // Scene data.
    std::string key;
    bool defaultOn = true;
    engine::Ref<engine::Toggle> toggle;
    // The switch's look for a value.
    std::function<void(bool on)> show;

    bool value() const;

  protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace flipline
