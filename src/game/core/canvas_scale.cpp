/*
 * Picks the scaler's match once, in Awake, so later screen size changes have no effect.
 */
#include "game/core/canvas_scale.h"

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_scaler.h"

namespace flipline {

void CanvasScale::Awake() {
    auto* scaler = GetComponent<engine::CanvasScaler>();
    int height = engine::Screen::height();
    if (!scaler || height <= 0) return;
    // Integer division would turn 1024×768 into 1 instead of 1.33.
    float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(height);
    if (aspect < kWideAspect) scaler->setMatchWidthOrHeight(0.0f);
}

}  // namespace flipline
