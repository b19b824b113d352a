#pragma once
// A scene that shows what the engine draws: a lit 2.5D landscape with parallax, props and
// particles, and every kind of UI widget. Opened with `--scene Showcase`.
#include "engine/scene.h"

namespace flipline {

inline constexpr const char* kShowcaseScene = "Showcase";
void BuildShowcaseScene(engine::Scene scene);

}  // namespace flipline
