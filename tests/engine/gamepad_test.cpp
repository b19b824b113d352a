// Game controllers through SDL's own event queue, with synthetic events and no device: buttons,
// sticks and triggers, several pads at once, and a pad pulled out while held.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/render/presentation.h"
#include "support/runtime_fixture.h"

namespace {

using engine::Gamepad;
using engine::GamepadAxis;
using engine::GamepadButton;

// Pushed events wait in SDL's queue until a frame runs, so each test calls Frames(1) between
// sending input and checking it. That also sets which frame a press or release belongs to.
class GamepadTest : public testing_support::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::Presentation::Options o;
        o.device.headless = true;
        o.device.width = 64;
        o.device.height = 32;
        presentation = std::make_unique<engine::Presentation>(o);
        engine::EnsureInputSystem();
        Frames(1);
    }
    void TearDown() override {
        // Undoes SetUp in reverse. Left to the fixture's destructor, the presentation would
        // outlive the runtime that the base class tears down.
        presentation.reset();
        RuntimeTest::TearDown();
    }

    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
    // value on error. A failed assertion leaves just this helper, and the calling test carries on.
    static void Button(int pad, SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = pad;
        e.cbutton.button = static_cast<Uint8>(b);
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // `value` has to fit SDL's signed 16-bit range, -32768 to 32767, because the cast narrows it.
    static void Axis(int pad, SDL_GameControllerAxis a, int value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = pad;
        e.caxis.axis = static_cast<Uint8>(a);
        e.caxis.value = static_cast<Sint16>(value);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // In SDL `which` is a device index for an added event but an instance id for a removed one, so
    // the same number can mean different pads.
    static void Device(Uint32 type, int which) {
        SDL_Event e{};
        e.type = type;
        e.cdevice.which = which;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    std::unique_ptr<engine::Presentation> presentation;
};

TEST_F(GamepadTest, ButtonsAreHeldPressedAndReleasedLikeKeys) {
    EXPECT_EQ(Gamepad::count(), 0);
    Button(3, SDL_CONTROLLER_BUTTON_A, true);
    Frames(1);
    EXPECT_EQ(Gamepad::count(), 1) << "a pad plugged in during play counts from its first event";
    EXPECT_TRUE(Gamepad::GetButtonDown(GamepadButton::A));
    EXPECT_TRUE(Gamepad::GetButton(GamepadButton::A));
    EXPECT_FALSE(Gamepad::GetButton(GamepadButton::B));
    Frames(1);
    EXPECT_FALSE(Gamepad::GetButtonDown(GamepadButton::A)) << "pressed only in its frame";
    EXPECT_TRUE(Gamepad::GetButton(GamepadButton::A));
    Button(3, SDL_CONTROLLER_BUTTON_A, false);
    Frames(1);
    EXPECT_TRUE(Gamepad::GetButtonUp(GamepadButton::A));
    EXPECT_FALSE(Gamepad::GetButton(GamepadButton::A));
}

TEST_F(GamepadTest, SticksReadUpAndRightPositiveAndTriggersFromZero) {
    Axis(1, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    Axis(1, SDL_CONTROLLER_AXIS_LEFTY, -16384);  // SDL: up is negative
    Axis(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Frames(1);
    // The two halves of SDL's range differ by one step, yet both ends must read as exactly 1 in
    // size. Dividing -32768 by 32767 gives about -1.00003, so that scaling would need a clamp.
    EXPECT_FLOAT_EQ(Gamepad::GetAxis(GamepadAxis::LeftX), -1.0f);
    EXPECT_NEAR(Gamepad::GetAxis(GamepadAxis::LeftY), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(Gamepad::GetAxis(GamepadAxis::RightTrigger), 1.0f);
    EXPECT_FLOAT_EQ(Gamepad::GetAxis(GamepadAxis::LeftTrigger), 0.0f);
}

TEST_F(GamepadTest, TwoPadsCountTogether) {
    Button(1, SDL_CONTROLLER_BUTTON_START, true);
    Axis(1, SDL_CONTROLLER_AXIS_LEFTX, 8000);
    // Scaled, the pads read about 0.24 and -0.92. Adding them would give about -0.67 and averaging
    // even less, so just the larger deflection passes the check below.
    Axis(2, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    Frames(1);
    EXPECT_EQ(Gamepad::count(), 2);
    EXPECT_LT(Gamepad::GetAxis(GamepadAxis::LeftX), -0.9f) << "the reading farthest from rest";
    // Press and release follow the pads as a group: a second pad joining in is no new press, and
    // the first letting go is no release.
    Button(2, SDL_CONTROLLER_BUTTON_START, true);
    Frames(1);
    EXPECT_FALSE(Gamepad::GetButtonDown(GamepadButton::Start)) << "already held on the other pad";
    Button(1, SDL_CONTROLLER_BUTTON_START, false);
    Frames(1);
    EXPECT_TRUE(Gamepad::GetButton(GamepadButton::Start)) << "still held on pad 2";
}

TEST_F(GamepadTest, APadPulledOutLetsGoOfWhatItHeld) {
    Button(7, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    Axis(7, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
    Frames(1);
    ASSERT_TRUE(Gamepad::GetButton(GamepadButton::RightShoulder));
    // No button-up or axis event is sent, so the release and the zeroed trigger must come from the
    // removal itself.
    Device(SDL_CONTROLLERDEVICEREMOVED, 7);
    Frames(1);
    EXPECT_EQ(Gamepad::count(), 0);
    EXPECT_TRUE(Gamepad::GetButtonUp(GamepadButton::RightShoulder));
    EXPECT_FALSE(Gamepad::GetButton(GamepadButton::RightShoulder));
    EXPECT_FLOAT_EQ(Gamepad::GetAxis(GamepadAxis::RightTrigger), 0.0f);
    // An added device that cannot be opened (nothing is plugged in) changes nothing.
    Device(SDL_CONTROLLERDEVICEADDED, 0);
    Frames(1);
    EXPECT_EQ(Gamepad::count(), 0);
}

TEST_F(GamepadTest, SimulatedPadsTakeTheSamePath) {
    Gamepad::SimulateButton(0, GamepadButton::B, true);
    Gamepad::SimulateAxis(0, GamepadAxis::LeftTrigger, 2.0f);
    Frames(1);
    EXPECT_TRUE(Gamepad::GetButtonDown(GamepadButton::B));
    EXPECT_FLOAT_EQ(Gamepad::GetAxis(GamepadAxis::LeftTrigger), 1.0f) << "clamped";
    // The button is still down at this point, so the disconnect has to report a release in the
    // next frame even though no pad is left to count.
    Gamepad::SimulateDisconnect(0);
    Frames(1);
    EXPECT_TRUE(Gamepad::GetButtonUp(GamepadButton::B));
    EXPECT_EQ(Gamepad::count(), 0);
}

}  // namespace
