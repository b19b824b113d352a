#pragma once
// The ears of the scene, usually on the camera. Positioned sources are heard relative to it.
// One is active at a time: the most recently enabled one.
#include "engine/component.h"

namespace engine {

class AudioListener : public Behaviour {
  public:
    // The master volume of everything heard, 0..1; takes effect at once.
    static float volume();
    static void setVolume(float v);
    // Freezes every source (except those that ignore the listener pause).
    static bool pause();
    static void setPause(bool paused);
    static AudioListener* active();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
