/*
 * Turns the screen size and the chosen mode into a scale factor and pushes it to the root canvas
 * on the same object. Every setter stores its value and reapplies at once, which has no effect on
 * the canvas while the scaler is inactive; OnEnable then applies what was stored.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

void CanvasScaler::setUiScaleMode(ScaleMode m) {
    mode_ = m;
    Apply();
}
void CanvasScaler::setReferenceResolution(Vector2 r) {
    referenceResolution_ = r;
    Apply();
}
void CanvasScaler::setScreenMatchMode(ScreenMatchMode m) {
    matchMode_ = m;
    Apply();
}
void CanvasScaler::setMatchWidthOrHeight(float m) {
    match_ = Mathf::Clamp01(m);
    Apply();
}
void CanvasScaler::setScaleFactor(float s) {
    // The floor keeps the factor positive, since Canvas ignores zero or less.
    constantScale_ = std::max(0.01f, s);
    Apply();
}
void CanvasScaler::setReferencePixelsPerUnit(float v) {
    referencePixelsPerUnit_ = v;
    Apply();
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return constantScale_;
    // Guards the divisions and the logarithms below, which need positive ratios.
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || screen.x <= 0 ||
        screen.y <= 0)
        return 1.0f;
    float rw = screen.x / referenceResolution_.x;
    float rh = screen.y / referenceResolution_.y;
    switch (matchMode_) {
        case ScreenMatchMode::Expand:
            return std::min(rw, rh);
        case ScreenMatchMode::Shrink:
            return std::max(rw, rh);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // Blending in log2 space treats doubling the width and halving the height alike.
            float blended = Mathf::LerpUnclamped(std::log2(rw), std::log2(rh), match_);
            // With an 800 by 600 reference and a 1600 by 600 screen the ratios are 2 and 1; match
            // 0.5 gives 2 to the power 0.5, about 1.41.
            return std::pow(2.0f, blended);
        }
    }
}

void CanvasScaler::Apply() {
    if (!gameObject() || !isActiveAndEnabled()) return;
    Canvas* canvas = GetComponent<Canvas>();
    // Nested canvases keep their own factor.
    if (!canvas || !canvas->isRootCanvas()) return;
    canvas->setReferencePixelsPerUnit(referencePixelsPerUnit_);
    canvas->setScaleFactor(ComputeScaleFactor({float(Screen::width()), float(Screen::height())}));
}

void CanvasScaler::OnEnable() {
    Apply();
}

void CanvasScaler::OnDisable() {
    // Drops the scaling so the canvas returns to one pixel per unit.
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->setScaleFactor(1.0f);
}

}  // namespace engine
