#pragma once
// The canvas part of Helpers: pointer-over-UI, the cached main camera, world and canvas
// positions, and scrolling a list so that an item is in view. Reached as Helpers::...
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {
class Camera;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace flipline {

class CanvasHelpers {
  public:
    // Is any UI element under the current pointer (the first touch, else the mouse)?
    static bool isOverUI();
    // The scene's main camera, looked up on first use and kept while it lives.
    static engine::Camera* Camera();
    // The world point under the element's position taken as a screen point (main camera).
    static engine::Vector3 GetWoldPositionOfCanvasElement(const engine::RectTransform* elment);
    // The position, relative to the canvas centre, at which a centre-anchored element covers
    // the world point (the main camera when none is given).
    static engine::Vector2 WorldToCanvas(const engine::RectTransform* canvas,
                                         engine::Vector3 world_position,
                                         engine::Camera* camera = nullptr);
    // Moves a horizontal list's content so that `child` is in view, over `duration` seconds
    // when the list is shown, at once otherwise; the scroll position stays within its range.
    static void BringChildIntoView(engine::RectTransform* child,
                                   engine::RectTransform* contentPanel,
                                   engine::RectTransform* viewport, engine::ScrollRect* scrollRect,
                                   float duration);
};

}  // namespace flipline
