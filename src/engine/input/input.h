#pragma once
// Touches, mouse, keys and device acceleration. Screen positions are pixels with the origin at
// the bottom-left. The mouse also reports as touch 0 while a button is held, so code written
// for touches works on a desktop.
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
  public:
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static Vector3 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mouseScrollDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();

    // From a sensor when there is one, else from the tilt keys (Q and E), in g.
    static Vector3 acceleration();
    static bool hasAccelerometer();

    // Synthetic input for tests and the game driver, applied at the next frame start in the
    // order given, exactly like device events.
    static void SimulateTouch(int fingerId, Vector2 position, TouchPhase phase);
    static void SimulateMouseMove(Vector2 position);
    static void SimulateMouseButton(int button, bool down);
    static void SimulateKey(KeyCode key, bool down);
    static void SimulateAcceleration(Vector3 g);
};

// Joins input to the frame; made by Input on first use.
void EnsureInputSystem();

}  // namespace engine
