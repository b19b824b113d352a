#pragma once
// The garage showroom's controller. Until the showroom arrives it only counts the unlock effects.
#include "game/core/singleton.h"

namespace flipline {

class GaraController : public Singleton<GaraController> {
  public:
    void UnLockBikeAndCharEffect(bool isBike);
    int unlockEffects = 0;
};

// The garage's first-time tutorial overlay; nothing to show until it arrives.
class TutorialHome : public engine::Behaviour {
  public:
    void Hide();
};

}  // namespace flipline
