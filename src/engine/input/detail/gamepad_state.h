#pragma once
// Internal: what the connected pads hold, kept by the input system and changed only by pad
// events at the frame start; and the SDL side that opens and closes the real devices.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/gamepad.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine::detail {

struct GamepadEvent {
    enum class Kind { Button, Axis, Disconnected };
    Kind kind = Kind::Button;
    int pad = 0;
    int control = 0;     // a GamepadButton or GamepadAxis
    float value = 0.0f;  // buttons: 1 down, 0 up
};

class GamepadState {
  public:
    // A new frame: nothing was pressed or released in it yet.
    void BeginFrame();
    void Apply(const GamepadEvent& e);

    int count() const { return static_cast<int>(pads_.size()); }
    bool held(GamepadButton b) const;
    bool down(GamepadButton b) const { return down_[Index(b)]; }
    bool up(GamepadButton b) const { return up_[Index(b)]; }
    float axis(GamepadAxis a) const;

  private:
    static constexpr size_t kButtons = static_cast<size_t>(GamepadButton::Count);
    static constexpr size_t kAxes = static_cast<size_t>(GamepadAxis::Count);
    struct Pad {
        int id = 0;
        std::array<bool, kButtons> buttons{};
        std::array<float, kAxes> axes{};
    };
    static size_t Index(GamepadButton b) { return static_cast<size_t>(b); }
    Pad& PadOf(int id);

    std::vector<Pad> pads_;
    std::array<bool, kButtons> down_{}, up_{};
};

// The pad event an SDL controller event stands for (buttons, axes, a removed pad); nothing for
// any other event. Touches no device, so synthetic events work without one.
std::optional<GamepadEvent> GamepadEventOf(const SDL_Event& e);

// The real devices: opened when SDL reports them (at start and when plugged in), closed when
// they go. Only made with a window.
class GamepadDevices {
  public:
    GamepadDevices();
    ~GamepadDevices();
    GamepadDevices(const GamepadDevices&) = delete;
    GamepadDevices& operator=(const GamepadDevices&) = delete;

    // Added and removed pads; logs one line each.
    void OnDeviceEvent(const SDL_Event& e);

  private:
    struct Open {
        int id;
        _SDL_GameController* controller;
        std::string name;
    };
    bool ready_ = false;
    std::vector<Open> open_;
};

// The running input system's pads, and its queue (input.cpp).
GamepadState& CurrentGamepads();
void QueueGamepadEvent(const GamepadEvent& e);

}  // namespace engine::detail
