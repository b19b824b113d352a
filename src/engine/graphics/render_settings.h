#pragma once
// Scene-wide lighting settings of the running game.
#include "engine/math/color.h"

namespace engine {

class RenderSettings {
  public:
    // Added to every lit surface, whichever way it faces.
    static Color ambientLight();
    static void setAmbientLight(Color c);
};

}  // namespace engine
