#pragma once
// What a pointer (a touch, or the mouse as pointer 0) is doing, handed to event handlers.
// Positions are screen pixels with the origin at the bottom-left.
#include "engine/math/vector2.h"
#include "engine/object.h"

namespace engine {

class EventSystem;
class GameObject;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;  // of the root canvas
    int depth = 0;         // draw order across all canvases: larger is on top
    Vector2 screenPosition;
    bool isValid() const { return gameObject != nullptr; }
};

class PointerEventData {
  public:
    enum class InputButton { Left, Right, Middle };

    explicit PointerEventData(EventSystem* eventSystem = nullptr) : eventSystem_(eventSystem) {}

    int pointerId = 0;
    Vector2 position;
    Vector2 delta;  // since the last frame
    Vector2 pressPosition;
    Vector2 scrollDelta;
    InputButton button = InputButton::Left;
    // Objects that received the press / the drag / the enter; null when gone.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;  // what was under the pointer at the press
    Ref<GameObject> pointerDrag;
    Ref<GameObject> pointerEnter;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool dragging = false;
    bool eligibleForClick = false;
    // Handlers that want the drag at once (sliders) turn this off when a drag may begin.
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.0f;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }
    EventSystem* eventSystem() const { return eventSystem_; }
    // A handler marks the event as dealt with.
    void Use() { used_ = true; }
    bool used() const { return used_; }
    void Reset() { used_ = false; }

  private:
    EventSystem* eventSystem_;
    bool used_ = false;
};

}  // namespace engine
