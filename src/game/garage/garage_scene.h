#pragma once
// The garage scene: the showroom the garage screens stand in front of.
#include "engine/scene.h"

namespace flipline {

inline constexpr const char* kGarageScene = "Garage";
void BuildGarageScene(engine::Scene scene);

}  // namespace flipline
