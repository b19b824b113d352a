#pragma once
// Builders of the shared panels as object trees, for the main scene's builder:
//
//   UICanvas ui = MakeUICanvas();       // canvas, scaler, UIManager, event system
//   ... the main screens (each pushed into ui.manager->gameUI), then the popups ...
//   MakeLoadingScreen(ui.root);         // (game/core/startup_builders.h) over the screens
//   MakeToast(ui.root);                 // last: notices draw over everything
//
// Every builder makes its tree inactive, fills in the fields and then wakes it, so the
// components see their scene data from the start.
#include "engine/math/vector2.h"

namespace engine {
class Canvas;
class RectTransform;
class Transform;
}  // namespace engine

namespace flipline {

class UICurrency;
class UIManager;
class UITopBar;
class UIToast;

struct UICanvas {
    // The full-size layer every screen is built under (it holds the UIManager).
    engine::RectTransform* root = nullptr;
    engine::Canvas* canvas = nullptr;
    UIManager* manager = nullptr;
};

// The screens' canvas: 1920 x 1080 reference, following the height on 16:9 and wider screens
// and the width on narrower ones (CanvasScale); an event system when there is none.
UICanvas MakeUICanvas(int sortingOrder = 10);

// Full-width notice bar that slides in from the top; starts hidden.
UIToast* MakeToast(engine::Transform* canvasRoot);

// The garage header across the top of `parent`.
UITopBar* MakeTopBar(engine::Transform* parent);

// Gold and diamond counters side by side, centred at `position` in `parent`.
UICurrency* MakeCurrency(engine::Transform* parent, engine::Vector2 position);

}  // namespace flipline
