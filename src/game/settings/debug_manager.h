#pragma once
// The developer debug mode: off unless switched on. Its panel arrives with the graphics and
// debug settings; the game flow only switches it off at start-up.
#include "game/core/singleton.h"

namespace flipline {

class DebugManager : public PersistentSingleton<DebugManager> {
  public:
    bool IsOn() const { return isOn_; }
    void SetOn(bool on) { isOn_ = on; }
    int tapCount = 0;

  private:
    bool isOn_ = false;
};

}  // namespace flipline
