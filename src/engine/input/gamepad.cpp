/*
 * Keeps a record of buttons and axes for each pad and answers questions about all pads together.
 * SDL controller events become GamepadEvents, which the input system queues along with those of
 * the Simulate calls, and GamepadState::Apply then changes the records. BeginFrame has to run
 * before a frame's events are applied, or the last frame's presses would still be reported.
 * GamepadDevices only opens and closes the SDL handles and leaves that state alone.
 */
#include "engine/input/gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/detail/gamepad_state.h"
#include "engine/log.h"

namespace engine {

namespace detail {

namespace {

// SDL axes are signed 16-bit, so the far negative end, -32768, comes out just past -1; Apply
// clamps it.
constexpr float kStickRange = 32767.0f;

bool IsTrigger(int axis) {
    return axis == int(GamepadAxis::LeftTrigger) || axis == int(GamepadAxis::RightTrigger);
}

}  // namespace

// Clears only the edges. Held buttons and axis readings live in pads_ and last until an event
// changes them.
void GamepadState::BeginFrame() {
    down_.fill(false);
    up_.fill(false);
}

// An unknown id adds a pad at rest, which is how a pad comes to be counted. The reference holds
// only until pads_ next grows or shrinks.
GamepadState::Pad& GamepadState::PadOf(int id) {
    for (Pad& p : pads_)
        if (p.id == id) return p;
    pads_.push_back({id, {}, {}});
    return pads_.back();
}

void GamepadState::Apply(const GamepadEvent& e) {
    // Pressed and released tell when the buttons of all pads together change.
    std::array<bool, kButtons> before{};
    for (size_t b = 0; b < kButtons; ++b)
        before[b] = held(GamepadButton(b));
    if (e.kind == GamepadEvent::Kind::Disconnected) {
        // The pad's buttons go with it, so the comparison below reports them released, unless
        // another pad still holds the same one.
        std::erase_if(pads_, [&](const Pad& p) { return p.id == e.pad; });
    } else if (e.kind == GamepadEvent::Kind::Axis) {
        // Leaves before PadOf, so an event for an unknown control adds no pad.
        if (e.control < 0 || size_t(e.control) >= kAxes) return;
        float lowest = IsTrigger(e.control) ? 0.0f : -1.0f;
        PadOf(e.pad).axes[size_t(e.control)] = std::clamp(e.value, lowest, 1.0f);
    } else {
        if (e.control < 0 || size_t(e.control) >= kButtons) return;
        PadOf(e.pad).buttons[size_t(e.control)] = e.value > 0.5f;
    }
    for (size_t b = 0; b < kButtons; ++b) {
        bool now = held(GamepadButton(b));
        // Flags are only set here, so a press and release within one frame leave both down and up
        // true while held is false. With A held on two pads, letting go on one gives no up.
        if (now && !before[b]) down_[b] = true;
        if (!now && before[b]) up_[b] = true;
    }
}

bool GamepadState::held(GamepadButton b) const {
    for (const Pad& p : pads_)
        if (p.buttons[Index(b)]) return true;
    return false;
}

float GamepadState::axis(GamepadAxis a) const {
    float out = 0.0f;
    for (const Pad& p : pads_) {
        float v = p.axes[static_cast<size_t>(a)];
        // Compares sizes but keeps the sign: -0.8 and 0.5 give -0.8. On a tie the earlier pad
        // wins.
        if (std::fabs(v) > std::fabs(out)) out = v;
    }
    return out;
}

std::optional<GamepadEvent> GamepadEventOf(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            return GamepadEvent{GamepadEvent::Kind::Button, int(e.cbutton.which),
                                int(e.cbutton.button),
                                e.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f};
        case SDL_CONTROLLERAXISMOTION: {
            float v = float(e.caxis.value) / kStickRange;
            // SDL's sticks read positive downwards; ours upwards, like the screen.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY ||
                e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY)
                v = -v;
            return GamepadEvent{GamepadEvent::Kind::Axis, int(e.caxis.which), int(e.caxis.axis), v};
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            return GamepadEvent{GamepadEvent::Kind::Disconnected, int(e.cdevice.which), 0, 0.0f};
        default:
            return std::nullopt;
    }
}

GamepadDevices::GamepadDevices() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) || SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        ready_ = true;
        SDL_GameControllerEventState(SDL_ENABLE);
    } else {
        Debug::LogWarning(std::string("[Input] no gamepads: ") + SDL_GetError());
    }
}

GamepadDevices::~GamepadDevices() {
    // Handles are closed before the subsystem they belong to shuts down.
    for (const Open& o : open_)
        SDL_GameControllerClose(o.controller);
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamepadDevices::OnDeviceEvent(const SDL_Event& e) {
    if (!ready_) return;
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        // `which` is a device index here; the pad's events carry its instance id.
        SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
        if (!c) return;
        // Later events name the pad by this id, so removal finds it by the same number.
        int id = int(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)));
        for (const Open& o : open_)
            if (o.id == id) {
                SDL_GameControllerClose(c);  // reported twice: keep the first
                return;
            }
        const char* name = SDL_GameControllerName(c);
        // SDL may have no name for a pad and return null, which a std::string cannot be built
        // from.
        open_.push_back({id, c, name ? name : "gamepad"});
        Debug::Log("[Input] gamepad connected: " + open_.back().name);
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        auto it = std::find_if(open_.begin(), open_.end(),
                               [&](const Open& o) { return o.id == int(e.cdevice.which); });
        if (it == open_.end()) return;
        Debug::Log("[Input] gamepad disconnected: " + it->name);
        SDL_GameControllerClose(it->controller);
        open_.erase(it);
    }
}

}  // namespace detail

int Gamepad::count() {
    return detail::CurrentGamepads().count();
}
bool Gamepad::GetButton(GamepadButton b) {
    return detail::CurrentGamepads().held(b);
}
bool Gamepad::GetButtonDown(GamepadButton b) {
    return detail::CurrentGamepads().down(b);
}
bool Gamepad::GetButtonUp(GamepadButton b) {
    return detail::CurrentGamepads().up(b);
}
float Gamepad::GetAxis(GamepadAxis a) {
    return detail::CurrentGamepads().axis(a);
}

// Only queued: GetButton called right after this still reads the old state.
void Gamepad::SimulateButton(int pad, GamepadButton b, bool down) {
    detail::QueueGamepadEvent(
        {detail::GamepadEvent::Kind::Button, pad, int(b), down ? 1.0f : 0.0f});
}
void Gamepad::SimulateAxis(int pad, GamepadAxis a, float value) {
    detail::QueueGamepadEvent({detail::GamepadEvent::Kind::Axis, pad, int(a), value});
}
void Gamepad::SimulateDisconnect(int pad) {
    detail::QueueGamepadEvent({detail::GamepadEvent::Kind::Disconnected, pad, 0, 0.0f});
}

}  // namespace engine
