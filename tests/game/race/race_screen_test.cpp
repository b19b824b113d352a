// The in-race screen: hold buttons under touches and the mouse, the keyboard and the gamepad
// through the same input source (the buttons light up for them), tilt when a rotate button is
// missing, the labels, the flip badge and pausing.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/settings.h"
#include "engine/ui/ui.h"
#include "game/core/helpers.h"
#include "game/race/bc_mobile_button.h"
#include "game/race/bc_ui_controller.h"
#include "game/race/key_hint.h"
#include "game/race/race_screen_builder.h"
#include "game/race/ui_control.h"
#include "game/ui/ui_anim_base.h"
#include "race_fixture.h"

namespace {

using engine::Gamepad;
using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Input;
using engine::TouchPhase;
using flipline::BC_MobileButton;
using flipline::BC_UIController;
using flipline::UIControl;

// Sets a fixed screen size for two kinds of test: those that call Build to get the race screen
// alone and feed it simulated input, and those that start a whole race with the screen in it and
// check the bike and the clock as well.
class RaceScreenTest : public race_testing::RaceTest {
  protected:
    void SetUp() override {
        RaceTest::SetUp();
        engine::Screen::SetSize(1920, 1080);
    }
    // The wait matters because the tests aim their touches at where the buttons come to rest. A
    // failed ASSERT ends Build but not the test that called it.
    void Build() {
        screen = flipline::BuildRaceScreen();
        Frames(30);  // the screen slides in
        controls = BC_MobileButton::Instance();
        ASSERT_NE(controls, nullptr);
    }
    // Worked out afresh on each call, so it follows a button that has moved; call it after Build.
    static engine::Vector2 At(const engine::Ref<BC_UIController>& b) {
        return engine::RectTransformUtility::ScreenCenter(b->rectTransform());
    }

    UIControl* screen = nullptr;
    BC_MobileButton* controls = nullptr;
};

// The touch keeps its number through the slide, so what is held must follow where the finger is
// now and not where it first came down.
TEST_F(RaceScreenTest, AFingerSlidingFromGasOntoBrakeSwapsThem) {
    Build();
    Input::SimulateTouch(1, At(controls->GasButton), TouchPhase::Began);
    Frames(1);
    EXPECT_TRUE(controls->GasPressed());
    EXPECT_TRUE(controls->GasButton->ImgPress->activeSelf());
    // Gas and brake are at opposite corners: slide across the screen in one move.
    Input::SimulateTouch(1, At(controls->BrakeButton), TouchPhase::Moved);
    Frames(1);
    EXPECT_FALSE(controls->GasPressed());
    EXPECT_TRUE(controls->BrakePressed());
    Input::SimulateTouch(1, At(controls->BrakeButton), TouchPhase::Ended);
    Frames(2);
    EXPECT_FALSE(controls->BrakePressed());
}

// Each finger is followed by its own number, so the second one neither replaces the first nor
// presses the opposite rotate button.
TEST_F(RaceScreenTest, TwoFingersHoldTwoButtons) {
    Build();
    Input::SimulateTouch(1, At(controls->GasButton), TouchPhase::Began);
    Input::SimulateTouch(2, At(controls->RotateLeftButton), TouchPhase::Began);
    Frames(1);
    EXPECT_TRUE(controls->GasPressed());
    EXPECT_TRUE(controls->RotateCounterClockwisePressed());
    EXPECT_FALSE(controls->RotateClockwisePressed());
}

// The pointer stays over the gas button throughout; only the state of the mouse button changes
// between the checks.
TEST_F(RaceScreenTest, TheMousePressesOnlyWithItsButtonDown) {
    Build();
    Input::SimulateMouseMove(At(controls->GasButton));
    Frames(2);
    EXPECT_FALSE(controls->GasPressed()) << "hovering is not holding";
    Input::SimulateMouseButton(0, true);
    Frames(1);
    EXPECT_TRUE(controls->GasPressed());
    Input::SimulateMouseButton(0, false);
    Frames(1);
    EXPECT_FALSE(controls->GasPressed());
}

// A button can be taken away under a finger in two ways, by being made non-interactable or by
// being hidden with its screen. In both cases the finger is still down, so the release cannot come
// from the touch ending.
TEST_F(RaceScreenTest, HiddenOrDisabledButtonsLetGo) {
    Build();
    Input::SimulateTouch(1, At(controls->GasButton), TouchPhase::Began);
    Frames(1);
    ASSERT_TRUE(controls->GasPressed());
    controls->GasButton->button->setInteractable(false);
    Frames(1);
    EXPECT_FALSE(controls->GasPressed());
    controls->GasButton->button->setInteractable(true);
    // A second finger is used because the first was never lifted and still rests on the gas
    // button.
    Input::SimulateTouch(2, At(controls->BrakeButton), TouchPhase::Began);
    Frames(1);
    ASSERT_TRUE(controls->BrakePressed());
    screen->gameObject()->SetActive(false);
    // No frame runs between hiding and this check, so the release has to happen as part of the
    // hiding.
    EXPECT_FALSE(controls->BrakeButton->pressing) << "hiding the screen releases what is held";
}

// One key and the complete state of the four controls it must give, so a key that also presses a
// second control fails.
struct KeyCase {
    engine::KeyCode key;
    bool gas, brake, ccw, cw;
};

class KeyboardControls : public RaceScreenTest, public ::testing::WithParamInterface<KeyCase> {};

// Reads the screen's own control source and not the keyboard, which shows that keys arrive where
// touches do.
TEST_P(KeyboardControls, GoThroughTheSameSource) {
    Build();
    Input::SimulateKey(GetParam().key, true);
    Frames(1);
    EXPECT_EQ(controls->GasPressed(), GetParam().gas);
    EXPECT_EQ(controls->BrakePressed(), GetParam().brake);
    EXPECT_EQ(controls->RotateCounterClockwisePressed(), GetParam().ccw);
    EXPECT_EQ(controls->RotateClockwisePressed(), GetParam().cw);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardControls,
                         ::testing::Values(KeyCase{engine::KeyCode::RightArrow, 1, 0, 0, 0},
                                           KeyCase{engine::KeyCode::D, 1, 0, 0, 0},
                                           KeyCase{engine::KeyCode::LeftArrow, 0, 1, 0, 0},
                                           KeyCase{engine::KeyCode::A, 0, 1, 0, 0},
                                           KeyCase{engine::KeyCode::UpArrow, 0, 0, 1, 0},
                                           KeyCase{engine::KeyCode::W, 0, 0, 1, 0},
                                           KeyCase{engine::KeyCode::DownArrow, 0, 0, 0, 1},
                                           KeyCase{engine::KeyCode::S, 0, 0, 0, 1}));

// What the pad holds: a button, or an axis at a reading.
struct PadCase {
    // Also becomes the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* what;
    // When empty, the axis and its reading are used; when set, Hold ignores both of them.
    std::optional<GamepadButton> button;
    GamepadAxis axis;
    float reading;
    bool gas, brake, ccw, cw;
};

class PadControls : public RaceScreenTest, public ::testing::WithParamInterface<PadCase> {
  protected:
    // Letting go means releasing the button or bringing the axis back to 0, whichever the case
    // uses.
    void Hold(bool down) {
        const PadCase& c = GetParam();
        if (c.button)
            Gamepad::SimulateButton(1, *c.button, down);
        else
            Gamepad::SimulateAxis(1, c.axis, down ? c.reading : 0.0f);
    }
};

// Each control is checked twice, as a reading of the source and as a light on its button, since
// the pad touches no button on the screen. Letting go must clear the controls too.
TEST_P(PadControls, GoThroughTheSameSourceAndLightTheButtons) {
    Build();
    Hold(true);
    Frames(1);
    const PadCase& c = GetParam();
    EXPECT_EQ(controls->GasPressed(), c.gas);
    EXPECT_EQ(controls->BrakePressed(), c.brake);
    EXPECT_EQ(controls->RotateCounterClockwisePressed(), c.ccw);
    EXPECT_EQ(controls->RotateClockwisePressed(), c.cw);
    EXPECT_EQ(controls->GasButton->ImgPress->activeSelf(), c.gas);
    EXPECT_EQ(controls->BrakeButton->ImgPress->activeSelf(), c.brake);
    EXPECT_EQ(controls->RotateLeftButton->ImgPress->activeSelf(), c.ccw);
    EXPECT_EQ(controls->RotateRightButton->ImgPress->activeSelf(), c.cw);
    Hold(false);
    Frames(1);
    EXPECT_FALSE(controls->GasPressed() || controls->BrakePressed() ||
                 controls->RotateCounterClockwisePressed() || controls->RotateClockwisePressed());
    EXPECT_FALSE(controls->GasButton->ImgPress->activeSelf() ||
                 controls->BrakeButton->ImgPress->activeSelf());
}

// The pairs of readings enclose the thresholds: a trigger at 0.6 holds the gas and at 0.2 does
// not, and a stick at -0.8 turns the bike while -0.3 does not. For StickLeft the button is empty,
// so Hold sends LeftX = -0.8 and only the counter-clockwise control may come on.
INSTANTIATE_TEST_SUITE_P(
    Pad, PadControls,
    ::testing::Values(PadCase{"A", GamepadButton::A, {}, 0, 1, 0, 0, 0},
                      PadCase{"RightTrigger", {}, GamepadAxis::RightTrigger, 0.6f, 1, 0, 0, 0},
                      PadCase{"B", GamepadButton::B, {}, 0, 0, 1, 0, 0},
                      PadCase{"LeftTrigger", {}, GamepadAxis::LeftTrigger, 1.0f, 0, 1, 0, 0},
                      PadCase{"LeftShoulder", GamepadButton::LeftShoulder, {}, 0, 0, 0, 1, 0},
                      PadCase{"StickLeft", {}, GamepadAxis::LeftX, -0.8f, 0, 0, 1, 0},
                      PadCase{"RightShoulder", GamepadButton::RightShoulder, {}, 0, 0, 0, 0, 1},
                      PadCase{"StickRight", {}, GamepadAxis::LeftX, 0.8f, 0, 0, 0, 1},
                      PadCase{"DPadRight", GamepadButton::DPadRight, {}, 0, 0, 0, 0, 1},
                      // Resting a thumb or a finger lightly holds nothing.
                      PadCase{"LightTrigger", {}, GamepadAxis::RightTrigger, 0.2f, 0, 0, 0, 0},
                      PadCase{"StickNearCentre", {}, GamepadAxis::LeftX, -0.3f, 0, 0, 0, 0},
                      PadCase{"StickUp", {}, GamepadAxis::LeftY, 1.0f, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<PadCase>& info) { return std::string(info.param.what); });

// Key and finger hold the same button together, and the light must last until both have let go.
// Releasing the key first shows that it does not put out the finger's light.
TEST_F(RaceScreenTest, KeysLightTheButtonsAndAFingerKeepsItsOwnLight) {
    Build();
    Input::SimulateKey(engine::KeyCode::RightArrow, true);
    Frames(1);
    EXPECT_TRUE(controls->GasButton->ImgPress->activeSelf());
    Input::SimulateTouch(1, At(controls->GasButton), TouchPhase::Began);
    Frames(1);
    Input::SimulateKey(engine::KeyCode::RightArrow, false);
    Frames(1);
    EXPECT_TRUE(controls->GasButton->ImgPress->activeSelf()) << "the finger still holds it";
    Input::SimulateTouch(1, At(controls->GasButton), TouchPhase::Ended);
    Frames(2);
    EXPECT_FALSE(controls->GasButton->ImgPress->activeSelf());
}

TEST_F(RaceScreenTest, APadPulledOutWhileHoldingGasLetsGo) {
    withScreen = true;
    // With the fixture's own touch input off, the bike is driven by the screen's control source,
    // which the pad feeds.
    useTouch = false;
    flipline::LevelController* race = StartRace();
    ASSERT_TRUE(UntilRacing(race));
    Gamepad::SimulateAxis(4, GamepadAxis::RightTrigger, 1.0f);
    Seconds(1.0f);
    EXPECT_TRUE(Bike(race)->controls().gas);
    EXPECT_GT(race->timeCount, 0.0f) << "the pad starts the clock like any control";
    // The trigger is never brought back to 0, so the gas can be released only by the disconnection
    // itself.
    Gamepad::SimulateDisconnect(4);
    Frames(2);
    EXPECT_FALSE(Bike(race)->controls().gas);
    EXPECT_FALSE(BC_MobileButton::Instance()->GasButton->ImgPress->activeSelf());
}

TEST_F(RaceScreenTest, WithoutRotateButtonsTiltTurnsTheBike) {
    auto* source = engine::GameObject::Create("Controls")->AddComponent<BC_MobileButton>();
    Input::SimulateAcceleration({0.4f, 0.0f, -0.9f});
    Frames(1);
    EXPECT_TRUE(source->RotateClockwisePressed());
    EXPECT_FALSE(source->RotateCounterClockwisePressed());
    Input::SimulateAcceleration({-0.4f, 0.0f, -0.9f});
    Frames(1);
    EXPECT_TRUE(source->RotateCounterClockwisePressed());
}

TEST_F(RaceScreenTest, LabelsTimerAndFlipBadge) {
    Build();
    screen->OnStartGame(7);
    EXPECT_EQ(screen->levelText->text(), "LEVEL 7");
    EXPECT_EQ(screen->timerText->text(), "00:00.00");
    EXPECT_FALSE(screen->flipAnim->gameObject()->activeSelf());
    // Level 0 has no number of its own and is labelled as the demo.
    screen->OnStartGame(0);
    EXPECT_EQ(screen->levelText->text(), "DEMO");
    // 83.456 s is one minute and 23.456 s; the hundredths are cut and not rounded, giving 23.45
    // and not 23.46.
    screen->SetTimerText(83.456f);
    EXPECT_EQ(screen->timerText->text(), "01:23.45");
    screen->FlipAnim();
    EXPECT_TRUE(screen->flipAnim->gameObject()->activeSelf());
    Frames(60);
    EXPECT_FALSE(screen->flipAnim->gameObject()->activeSelf()) << "the badge goes after its entry";
}

// Goes through pause and resume with the screen's button, then Esc, then the pad's Start. The last
// two do both jobs, depending on whether the race is running when they are pressed.
TEST_F(RaceScreenTest, ThePauseButtonPausesAndEscResumes) {
    withScreen = true;
    useTouch = false;
    flipline::LevelController* race = StartRace();
    ASSERT_TRUE(UntilRacing(race));
    UIControl* ui = UIControl::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(Bike(race)->touchInput(), BC_MobileButton::Instance())
        << "the screen's buttons drive";
    Frames(30);
    ui->pauseBtn->Press();
    EXPECT_FALSE(race->isRacing);
    EXPECT_TRUE(race->pausedByPlayer());
    EXPECT_EQ(flow.gates, 1);
    Frames(1);
    Input::SimulateKey(engine::KeyCode::Escape, true);
    Frames(1);
    // The key is released and a frame run, so the next press counts as a new one and not as the
    // same key still held.
    Input::SimulateKey(engine::KeyCode::Escape, false);
    Frames(1);
    EXPECT_TRUE(race->isRacing);
    EXPECT_FALSE(race->pausedByPlayer());
    Input::SimulateKey(engine::KeyCode::Escape, true);
    Frames(1);
    EXPECT_FALSE(race->isRacing) << "Esc works the pause button while racing";
    Input::SimulateKey(engine::KeyCode::Escape, false);
    Frames(2);
    Gamepad::SimulateButton(0, GamepadButton::Start, true);
    Frames(1);
    EXPECT_TRUE(race->isRacing) << "so does the pad's Start, and it resumes";
    // Start has to be let go as well before a second press can pause the race again.
    Gamepad::SimulateButton(0, GamepadButton::Start, false);
    Frames(1);
    Gamepad::SimulateButton(0, GamepadButton::Start, true);
    Frames(1);
    EXPECT_FALSE(race->isRacing);
    EXPECT_TRUE(race->pausedByPlayer());
}

TEST_F(RaceScreenTest, TheTimerShowsTheRaceClock) {
    withScreen = true;
    flipline::LevelController* race = StartRace();
    ASSERT_TRUE(UntilRacing(race));
    // The clock starts with the first control used, so without gas the timer would have nothing to
    // show.
    touch.gas = true;
    Seconds(2.0f);
    // One more frame lets the label catch up with the clock it is compared with.
    Frames(1);
    EXPECT_EQ(UIControl::Instance()->timerText->text(),
              flipline::Helpers::FormatSeconds(race->timeCount));
    EXPECT_EQ(UIControl::Instance()->levelText->text(), "LEVEL 2");
}

// The line of keys is a reminder for a player's first races: up as each of the first three
// starts, gone a few seconds later, and gone for good once a key has been used.
TEST_F(RaceScreenTest, TheKeyHintShowsAtTheStartOfTheFirstRacesAndFades) {
    using flipline::KeyHint;
    withScreen = true;
    auto race = [this] { ASSERT_TRUE(UntilRacing(StartRace())); };
    // Also finds an inactive hint, so one that has gone can still be asked. It is looked up on
    // each call because every race started here builds its screen anew.
    auto hint = [] { return engine::FindObjectOfType<KeyHint>(true); };
    auto alpha = [&] { return hint()->GetComponent<engine::CanvasGroup>()->alpha(); };

    race();
    ASSERT_NE(hint(), nullptr);
    EXPECT_TRUE(hint()->showing());
    EXPECT_EQ(alpha(), 1.0f);
    // The full showing time plus the fade, after which the alpha must be exactly 0.
    Seconds(KeyHint::kShownSeconds + KeyHint::kFadeSeconds);
    EXPECT_FALSE(hint()->showing()) << "it fades by itself";
    EXPECT_EQ(alpha(), 0.0f);

    race();
    EXPECT_TRUE(hint()->showing()) << "the second race";
    // Early enough that the hint would still be up by itself, so its going can be put down to the
    // key.
    Seconds(1.0f);
    Input::SimulateKey(engine::KeyCode::RightArrow, true);
    Frames(1);
    Input::SimulateKey(engine::KeyCode::RightArrow, false);
    Seconds(KeyHint::kFadeSeconds);
    EXPECT_FALSE(hint()->showing()) << "a key used: it goes at once";
    // This is the third race, which would still show the hint by count alone; that it stays hidden
    // is due to the key used in the second.
    race();
    EXPECT_FALSE(hint()->showing()) << "and never comes back";
    EXPECT_EQ(alpha(), 0.0f);

    // Without a key it stays for the first three races only.
    engine::PlayerPrefs::DeleteKey(KeyHint::kShownRacesKey);
    // Deleting the stored count has also undone the effect of the used key, or race 1 would show
    // nothing. The loop goes one race beyond kRaces: the races up to that number show the hint and
    // the one after it does not.
    for (int i = 1; i <= KeyHint::kRaces + 1; ++i) {
        race();
        EXPECT_EQ(hint()->showing(), i <= KeyHint::kRaces) << "race " << i;
    }
}

}  // namespace
