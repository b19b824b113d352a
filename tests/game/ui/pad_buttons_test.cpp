// The gamepad on the screens: A presses a popup's primary button and B its secondary one, as a
// tap would: not before its entry has finished, not a hidden or unclickable button, not one
// covered by a popup above it.
#include <gtest/gtest.h>

#include "engine/input/gamepad.h"
#include "engine/ui/ui.h"
#include "game/ui/age_prompt.h"
#include "game/ui/message_popup.h"
#include "game/ui/pad_buttons.h"
#include "screen_fixture.h"

namespace {

using engine::Gamepad;
using engine::GamepadButton;
using flipline::MessagePopup;

class PadButtonsTest : public screen_test::ScreenTest {
  protected:
    struct Counted {
        MessagePopup* popup = nullptr;
        int primary = 0, secondary = 0;
    };
    // A message popup with both buttons, counting their presses.
    void Make(Counted& c, const char* name) {
        c.popup = flipline::MakeMessagePopup<MessagePopup>(ui.root, name);
        c.popup->SetTexts(name, "body", "YES", "NO");
        c.popup->OnPrimary([&c] { ++c.primary; });
        c.popup->OnSecondary([&c] { ++c.secondary; });
    }
    void Press(GamepadButton b) {
        Gamepad::SimulateButton(0, b, true);
        Frames(1);
        Gamepad::SimulateButton(0, b, false);
        Frames(1);
    }
};

TEST_F(PadButtonsTest, APressesThePrimaryAndBTheSecondaryOnceTheEntryHasFinished) {
    Counted ask;
    Make(ask, "Ask");
    ask.popup->Show();
    Press(GamepadButton::A);
    EXPECT_EQ(ask.primary, 0) << "still coming in";
    Seconds(0.5);
    ASSERT_TRUE(ask.popup->entered());
    Press(GamepadButton::A);
    EXPECT_EQ(ask.primary, 1);
    EXPECT_EQ(ask.secondary, 0);
    Press(GamepadButton::B);
    EXPECT_EQ(ask.secondary, 1);
    Gamepad::SimulateButton(0, GamepadButton::A, true);
    Frames(5);
    EXPECT_EQ(ask.primary, 2) << "holding A is one press";
}

TEST_F(PadButtonsTest, HiddenOrUnclickableButtonsAreNotPressed) {
    Counted ask;
    Make(ask, "Ask");
    ask.popup->SetTexts("Ask", "body", "OK");  // no second button
    ask.popup->Show();
    Seconds(0.5);
    Press(GamepadButton::B);
    EXPECT_EQ(ask.secondary, 0);
    ask.popup->primary->setInteractable(false);
    Press(GamepadButton::A);
    EXPECT_EQ(ask.primary, 0);
    ask.popup->Hide();
    Seconds(0.5);
    ask.popup->primary->setInteractable(true);
    Press(GamepadButton::A);
    EXPECT_EQ(ask.primary, 0) << "a hidden popup takes no presses";
}

TEST_F(PadButtonsTest, OnlyThePopupOnTopTakesThePress) {
    Counted below, above;
    Make(below, "Below");
    Make(above, "Above");
    below.popup->Show();
    above.popup->Show();
    Seconds(0.5);
    Press(GamepadButton::A);
    EXPECT_EQ(above.primary, 1);
    EXPECT_EQ(below.primary, 0) << "under the dim of the one above";
    above.popup->Hide();
    Seconds(0.5);
    Press(GamepadButton::A);
    EXPECT_EQ(below.primary, 1);
}

TEST_F(PadButtonsTest, APanelThatIsNoPopupIsUpWhileActive) {
    // Like the advertisement overlay and the consent forms: shown by switching them on.
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Form", ui.root);
    static_cast<engine::RectTransform*>(go->transform())->StretchToParent();
    go->AddComponent<engine::Image>();  // what a tap lands on
    auto* button = go->AddComponent<engine::Button>();
    int presses = 0;
    button->onClick.AddListener([&] { ++presses; });
    flipline::PadButtons::On(*go).secondary = {button};
    Frames(1);
    Press(GamepadButton::B);
    EXPECT_EQ(presses, 1);
    go->SetActive(false);
    Press(GamepadButton::B);
    EXPECT_EQ(presses, 1);
}

TEST_F(PadButtonsTest, BLeavesTheAgeAloneAndAChangesItThenConfirms) {
    auto* age = flipline::MakeAgePrompt(ui.root);
    age->Show();
    Seconds(0.5);
    Press(GamepadButton::B);
    EXPECT_EQ(age->currentAge, age->defaultAge) << "B closes things; the age prompt has no close";
    // DONE appears with the first change: A raises the age, then confirms it.
    Press(GamepadButton::A);
    EXPECT_EQ(age->currentAge, age->defaultAge + 1);
    EXPECT_TRUE(age->isShow());
    Press(GamepadButton::A);
    Seconds(0.5);
    EXPECT_FALSE(age->isShow()) << "confirmed";
}

}  // namespace
