/*
 * Gathers device and simulated input in one queue and turns it into state that stays fixed for the
 * frame. The SDL listener and the Simulate calls only add to the queue; BeginFrame clears the last
 * frame's edges, applies the queued events in order and then updates the acceleration. The left
 * mouse button also drives a touch with id 0, so touch code works with a mouse. A touch or mouse
 * button released in the frame it was pressed has its release carried to the next frame. The
 * static Input functions read the InputSystem of the current Runtime.
 */
#include "engine/input/input.h"

#include <SDL.h>

#include <array>
#include <deque>
#include <memory>
#include <variant>

#include "engine/application.h"
#include "engine/input/detail/gamepad_state.h"
#include "engine/render/presentation.h"
#include "engine/runtime.h"

namespace engine {

namespace {

struct PointerEvent {
    int id;       // 0 = mouse
    Vector2 pos;  // pixels, origin bottom-left
    int kind;     // 0 down, 1 move, 2 up, 3 cancel
};
struct ButtonEvent {
    int button;
    bool down;
};
struct KeyEvent {
    KeyCode key;
    bool down;
};
struct MouseMove {
    Vector2 pos;
};
struct Scroll {
    Vector2 delta;
};
struct Accel {
    Vector3 g;
};
using RawEvent = std::variant<PointerEvent, ButtonEvent, KeyEvent, MouseMove, Scroll, Accel,
                              detail::GamepadEvent>;

// Letters, digits and function keys are mapped by offset, so KeyCode must keep each of those runs
// unbroken and in order: SDLK_c becomes KeyCode::A + 2. Unmapped keys become None, which Apply
// drops.
KeyCode FromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(int(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(int(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(int(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        default:
            return KeyCode::None;
    }
}

class InputSystem final : public FrameSystem {
  public:
    InputSystem() {
        Runtime::Current().AddSystem(this);
        // Opens the first accelerometer found. Without one sensor_ stays null and the tilt keys
        // stand in for it.
        if (SDL_WasInit(SDL_INIT_SENSOR) || SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
            for (int i = 0; i < SDL_NumSensors(); ++i)
                if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
                    sensor_ = SDL_SensorOpen(i);
                    break;
                }
        }
    }
    ~InputSystem() override {
        if (sensor_) SDL_SensorClose(sensor_);
        // The runtime and the presentation may already be gone at shutdown, so both are checked
        // before use.
        if (auto* rt = Runtime::TryCurrent()) rt->RemoveSystem(this);
        if (listener_ && Presentation::Instance())
            Presentation::Instance()->RemoveEventListener(listener_);
    }

    int order() const override { return -50; }

    void Queue(RawEvent e) { queue_.push_back(std::move(e)); }

    // The order matters: Advance must clear the old edges before new events set theirs, and the
    // acceleration comes last because the tilt keys read the key state just applied.
    void BeginFrame() override {
        Hook();
        Advance();
        std::deque<RawEvent> now;
        // Swapping empties the queue first, so anything queued from here on belongs to the next
        // frame and cannot disturb the loop.
        now.swap(queue_);
        for (auto& e : now)
            std::visit([this](auto& ev) { Apply(ev); }, e);
        UpdateAcceleration();
    }

    // An ended or cancelled touch stays listed for the frame it ended in; the next Advance removes
    // it.
    std::vector<Touch> touches;
    Vector2 mouse;
    std::array<bool, 3> button{}, buttonDown{}, buttonUp{};
    std::array<bool, size_t(KeyCode::Count)> key{}, keyDown{}, keyUp{};
    Vector2 scroll;
    Vector3 accel{0, 0, -1};
    // Set by the first simulated reading and not cleared again, so from then on neither the sensor
    // nor the tilt keys change accel.
    bool simulatedAccel = false;
    detail::GamepadState pads;
    SDL_Sensor* sensor_ = nullptr;

  private:
    // Tried every frame, since the presentation may appear after this system does. Once attached
    // to the current one it returns at once.
    void Hook() {
        Presentation* p = Presentation::Instance();
        if (!p || p == hooked_) return;
        hooked_ = p;
        listener_ = p->AddEventListener([this](const SDL_Event& e) { FromDevice(e); });
        // Real pads only with a window: headless runs stay the same whatever is plugged in.
        if (!p->device().headless() && !devices_)
            devices_ = std::make_unique<detail::GamepadDevices>();
    }

    // Converts window coordinates (origin top-left) to pixels (origin bottom-left). On a
    // high-density display the window may be 800x600 and the device 1600x1200: the scale is 2, and
    // with a screen height of 1200 the point (100, 100) becomes (200, 1000).
    Vector2 ToPixels(float wx, float wy) const {
        Presentation* p = Presentation::Instance();
        float sx = 1, sy = 1;
        if (p && p->device().sdlWindow()) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(static_cast<SDL_Window*>(p->device().sdlWindow()), &ww, &wh);
            if (ww > 0 && wh > 0) {
                sx = float(p->device().width()) / ww;
                sy = float(p->device().height()) / wh;
            }
        }
        return {wx * sx, float(Screen::height()) - wy * sy};
    }

    void FromDevice(const SDL_Event& e) {
        switch (e.type) {
            case SDL_MOUSEMOTION:
                // SDL also makes up mouse events from touches. The finger events below already
                // cover those, so taking both would count each touch twice.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Queue(MouseMove{ToPixels(float(e.motion.x), float(e.motion.y))});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                int b = e.button.button == SDL_BUTTON_LEFT    ? 0
                        : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                              : 2;
                // A ButtonEvent carries no position, so the move goes first and the press lands
                // where the click happened.
                Queue(MouseMove{ToPixels(float(e.button.x), float(e.button.y))});
                Queue(ButtonEvent{b, e.type == SDL_MOUSEBUTTONDOWN});
                break;
            }
            case SDL_MOUSEWHEEL:
                Queue(Scroll{{float(e.wheel.x), float(e.wheel.y)}});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions come as fractions from the top-left: y = 0.25 on a screen 1000
                // high becomes 750.
                Vector2 pos{e.tfinger.x * float(Screen::width()),
                            (1.0f - e.tfinger.y) * float(Screen::height())};
                // Adding 1 keeps id 0 for the mouse.
                int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xFFFF);
                int kind = e.type == SDL_FINGERDOWN ? 0 : e.type == SDL_FINGERMOTION ? 1 : 2;
                Queue(PointerEvent{id, pos, kind});
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat is dropped here; held keys are tracked in `key`.
                if (e.key.repeat) break;
                Queue(KeyEvent{FromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN});
                break;
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
                if (devices_) devices_->OnDeviceEvent(e);
                // Yields an event only for a removal, which makes the pad let go of its buttons.
                // An added pad waits for its first button or axis event.
                if (auto pad = detail::GamepadEventOf(e)) Queue(*pad);
                break;
            default:
                if (auto pad = detail::GamepadEventOf(e)) Queue(*pad);
                break;
        }
    }

    void Advance() {
        std::erase_if(touches, [](const Touch& t) {
            return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        });
        for (auto& t : touches) {
            // Assumed until an event of this frame says otherwise.
            t.phase = TouchPhase::Stationary;
            t.deltaPosition = {};
        }
        buttonDown.fill(false);
        buttonUp.fill(false);
        keyDown.fill(false);
        keyUp.fill(false);
        scroll = {};
        pads.BeginFrame();
        // Clearing these two lists is what lets a release held back last frame go through in this
        // one.
        began_.clear();
        pressedNow_.fill(false);
    }

    Touch* FindTouch(int id) {
        for (auto& t : touches)
            if (t.fingerId == id) return &t;
        return nullptr;
    }

    // A press and a release in one frame: the release waits a frame so both are seen.
    bool DeferIfJustBegan(int id, const RawEvent& e) {
        // began_ holds the ids pressed since the last Advance.
        for (int b : began_)
            if (b == id) {
                deferred_.push_back(e);
                return true;
            }
        return false;
    }

    void Apply(const PointerEvent& e) {
        Touch* t = FindTouch(e.id);
        if (e.kind == 0) {
            // A second press for an id still listed is ignored, so there is at most one touch per
            // id.
            if (t) return;
            touches.push_back({e.id, e.pos, {}, TouchPhase::Began});
            began_.push_back(e.id);
            return;
        }
        if (!t) return;
        if (e.kind == 1) {
            // Moves within a frame add up: x going from 10 to 14 to 20 gives a delta of 10.
            // `position` must be updated after the delta, which is measured from it.
            t->deltaPosition += e.pos - t->position;
            t->position = e.pos;
            // A touch that moves in its first frame still reads Began, so the press is not missed.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            return;
        }
        if (DeferIfJustBegan(e.id, e)) return;
        t->deltaPosition += e.pos - t->position;
        t->position = e.pos;
        t->phase = e.kind == 2 ? TouchPhase::Ended : TouchPhase::Canceled;
    }

    void Apply(const MouseMove& e) {
        mouse = e.pos;
        // While the left button is held, mouse moves drag touch 0 along.
        if (button[0]) Apply(PointerEvent{0, e.pos, 1});
    }

    void Apply(const ButtonEvent& e) {
        // SimulateMouseButton passes on whatever number it is given, so the range is checked
        // before indexing.
        if (e.button < 0 || e.button > 2) return;
        size_t b = size_t(e.button);
        if (e.down) {
            if (button[b]) return;
            button[b] = buttonDown[b] = pressedNow_[b] = true;
            if (b == 0) Apply(PointerEvent{0, mouse, 0});
        } else {
            if (!button[b]) return;
            // Holding back the whole button event keeps the button and its touch in step: both end
            // in the next frame.
            if (pressedNow_[b]) {
                deferred_.push_back(e);
                return;
            }
            button[b] = false;
            buttonUp[b] = true;
            if (b == 0) Apply(PointerEvent{0, mouse, 2});
        }
    }

    // Unlike mouse buttons, a key's release is not held back. A tap within one frame sets keyDown
    // and keyUp together and leaves `key` false, so code that only polls GetKey misses it.
    void Apply(const KeyEvent& e) {
        size_t k = size_t(e.key);
        if (e.key == KeyCode::None || k >= key.size()) return;
        if (e.down && !key[k]) key[k] = keyDown[k] = true;
        if (!e.down && key[k]) {
            key[k] = false;
            keyUp[k] = true;
        }
    }

    // Several wheel events in one frame add up; Advance resets the sum.
    void Apply(const Scroll& e) { scroll += e.delta; }
    void Apply(const detail::GamepadEvent& e) { pads.Apply(e); }
    void Apply(const Accel& e) {
        accel = e.g;
        simulatedAccel = true;
    }

    void UpdateAcceleration() {
        // Held-back releases go into the queue after it was emptied, so they come ahead of
        // whatever arrives before the next frame.
        for (auto& e : deferred_)
            queue_.push_back(std::move(e));
        deferred_.clear();
        if (simulatedAccel) return;
        if (sensor_) {
            float data[3] = {0, 0, 0};
            // SDL reports metres per second squared; dividing by standard gravity gives units of
            // g. If the read fails, the last value stays.
            if (SDL_SensorGetData(sensor_, data, 3) == 0)
                accel = {data[0] / SDL_STANDARD_GRAVITY, data[1] / SDL_STANDARD_GRAVITY,
                         data[2] / SDL_STANDARD_GRAVITY};
            return;
        }
        // Tilt keys ease the reading towards full tilt, like turning a phone.
        float goal =
            (key[size_t(KeyCode::E)] ? 1.0f : 0.0f) - (key[size_t(KeyCode::Q)] ? 1.0f : 0.0f);
        // Covers a fifth of the remaining way each frame: from 0 towards 0.7 it reads 0.14, then
        // 0.252. With neither key or both held, the goal is 0 and x eases back. The step is per
        // frame, so its speed follows the frame rate.
        accel.x += (goal * 0.7f - accel.x) * 0.2f;
    }

    std::deque<RawEvent> queue_;
    std::vector<RawEvent> deferred_;
    std::vector<int> began_;
    std::array<bool, 3> pressedNow_{};
    Presentation* hooked_ = nullptr;
    int listener_ = 0;
    std::unique_ptr<detail::GamepadDevices> devices_;
};

InputSystem& Sys() {
    return Runtime::Current().Service<InputSystem>();
}

bool InRange(int b) {
    return b >= 0 && b < 3;
}

}  // namespace

void EnsureInputSystem() {
    Sys();
}

namespace detail {
GamepadState& CurrentGamepads() {
    return Sys().pads;
}
void QueueGamepadEvent(const GamepadEvent& e) {
    Sys().Queue(e);
}
}  // namespace detail

int Input::touchCount() {
    return static_cast<int>(Sys().touches.size());
}
// `i` is a place in the list, not a finger id, and a touch's place can shift once earlier ones are
// removed. Out of range gives a default Touch.
Touch Input::GetTouch(int i) {
    auto& t = Sys().touches;
    return i >= 0 && i < int(t.size()) ? t[size_t(i)] : Touch{};
}
// Refers to the live list, which the next BeginFrame changes; copy it to keep a frame's touches.
const std::vector<Touch>& Input::touches() {
    return Sys().touches;
}
Vector3 Input::mousePosition() {
    return Sys().mouse;
}
bool Input::GetMouseButton(int b) {
    // The range test comes first, so a bad index gives false without touching the array.
    return InRange(b) && Sys().button[size_t(b)];
}
bool Input::GetMouseButtonDown(int b) {
    return InRange(b) && Sys().buttonDown[size_t(b)];
}
bool Input::GetMouseButtonUp(int b) {
    return InRange(b) && Sys().buttonUp[size_t(b)];
}
Vector2 Input::mouseScrollDelta() {
    return Sys().scroll;
}
bool Input::GetKey(KeyCode k) {
    // The cast turns a negative value into a huge one, so this single comparison covers both ends.
    return size_t(k) < Sys().key.size() && Sys().key[size_t(k)];
}
bool Input::GetKeyDown(KeyCode k) {
    return size_t(k) < Sys().keyDown.size() && Sys().keyDown[size_t(k)];
}
bool Input::GetKeyUp(KeyCode k) {
    return size_t(k) < Sys().keyUp.size() && Sys().keyUp[size_t(k)];
}
// True while a key or mouse button is held, not just when pressed. Pads do not count, nor do
// finger touches.
bool Input::anyKey() {
    for (bool k : Sys().key)
        if (k) return true;
    return Sys().button[0] || Sys().button[1] || Sys().button[2];
}
Vector3 Input::acceleration() {
    return Sys().accel;
}
// Tells of a real sensor only; simulated readings leave it false.
bool Input::hasAccelerometer() {
    return Sys().sensor_ != nullptr;
}

void Input::SimulateTouch(int id, Vector2 pos, TouchPhase phase) {
    // Moved and Stationary both become a move, so a Stationary touch sent here reads Moved, or
    // Began in its first frame. Id 0 is the touch the mouse uses.
    int kind = phase == TouchPhase::Began      ? 0
               : phase == TouchPhase::Ended    ? 2
               : phase == TouchPhase::Canceled ? 3
                                               : 1;
    Sys().Queue(PointerEvent{id, pos, kind});
}
void Input::SimulateMouseMove(Vector2 pos) {
    Sys().Queue(MouseMove{pos});
}
void Input::SimulateMouseButton(int b, bool down) {
    Sys().Queue(ButtonEvent{b, down});
}
void Input::SimulateKey(KeyCode k, bool down) {
    Sys().Queue(KeyEvent{k, down});
}
void Input::SimulateAcceleration(Vector3 g) {
    Sys().Queue(Accel{g});
}

}  // namespace engine
