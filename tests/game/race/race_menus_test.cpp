// The control-type chooser and the tap feedback outside races.
#include <gtest/gtest.h>

#include <vector>

#include "engine/application.h"
#include "engine/audio/audio_clip.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "game/audio/sound_fx.h"
#include "game/race/control_manager.h"
#include "game/race/input_receive_manager.h"
#include "game/race/race_flow.h"
#include "support/runtime_fixture.h"

namespace {

using engine::RectTransform;
using flipline::ControlType;

// Shared scene for the menu tests: a root canvas on a 1920x1080 screen, with no race behind it.
// The chooser test hangs its controls straight on this canvas, and TapFeedbackTest builds its
// button and ripple on it, so both depend on SetUp having made the canvas first.
class MenuTest : public testing_support::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::Screen::SetSize(1920, 1080);
        canvasObject = engine::GameObject::CreateWith<RectTransform>("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
    }
    // Parents a new rect to the canvas, so SetUp must have run, and returns the bare rect; callers
    // add Image, Button or Text to its game object themselves.
    RectTransform* Element(const char* name, engine::Vector2 at, engine::Vector2 size) {
        auto* g = engine::GameObject::CreateWith<RectTransform>(name, canvasObject->transform());
        auto* rt = static_cast<RectTransform*>(g->transform());
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(at);
        return rt;
    }
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

TEST_F(MenuTest, ChooserStepsBetweenButtonAndTilt) {
    auto* next = Element("Next", {300, 0}, {100, 100})->gameObject();
    next->AddComponent<engine::Image>();
    auto* nextBtn = next->AddComponent<engine::Button>();
    auto* prev = Element("Prev", {-300, 0}, {100, 100})->gameObject();
    prev->AddComponent<engine::Image>();
    auto* prevBtn = prev->AddComponent<engine::Button>();
    auto* text =
        Element("Description", {0, -200}, {400, 80})->gameObject()->AddComponent<engine::Text>();
    auto* buttonPicture = Element("ButtonPicture", {0, 0}, {50, 50})->gameObject();
    auto* tiltPicture = Element("TiltPicture", {0, 0}, {50, 50})->gameObject();
    auto* holder = Element("Chooser", {0, 300}, {10, 10})->gameObject();
    // The holder stays inactive until the chooser's references are set, so whatever the chooser
    // does on activation finds its buttons, text and pictures in place.
    holder->SetActive(false);
    auto* chooser = holder->AddComponent<flipline::ControlManager>();
    chooser->btnNext = nextBtn;
    chooser->btnPrev = prevBtn;
    chooser->description = text;
    // The order matters: the first picture goes with Button and the second with Tilt, as the
    // expectations below show.
    chooser->listOptision = {buttonPicture, tiltPicture};
    holder->SetActive(true);
    Frames(1);
    EXPECT_EQ(text->text(), "( Button )");
    EXPECT_FALSE(prevBtn->interactable());
    EXPECT_TRUE(nextBtn->interactable());
    EXPECT_TRUE(buttonPicture->activeSelf());
    EXPECT_FALSE(tiltPicture->activeSelf());
    // Press runs the button's handlers at once, so the checks follow without a frame in between.
    nextBtn->Press();
    EXPECT_EQ(chooser->controlType(), ControlType::Tilt);
    EXPECT_EQ(text->text(), "( Tilt )");
    EXPECT_FALSE(nextBtn->interactable()) << "Next disables itself at Tilt";
    EXPECT_TRUE(prevBtn->interactable());
    EXPECT_TRUE(tiltPicture->activeSelf());
    EXPECT_FALSE(buttonPicture->activeSelf());
    prevBtn->Press();
    EXPECT_EQ(chooser->controlType(), ControlType::Button);
    // Called directly, because Prev is not interactable at Button; this tests the lower limit in
    // the method itself and not just the greyed-out button.
    chooser->PreFunc();
    EXPECT_EQ(chooser->controlType(), ControlType::Button) << "never below Button";
}

// Adds what the tap feedback listens to and drives: a sound player with a click clip, one button,
// one ripple and a race flow whose answer the tests can change.
class TapFeedbackTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        flipline::SetRaceFlow(&flow);
        auto* fx = engine::GameObject::Create("SoundFX")->AddComponent<flipline::SoundFX>();
        // 13230 mono samples at 44100 a second last 13230 / 44100 = 0.3 s. The clip is silent,
        // since the tests use its length and not its sound.
        fx->click = engine::AudioClip::Create("click", std::vector<float>(13230, 0.0f), 1, 44100);
        RectTransform* button = Element("Button", {0, 0}, {300, 150});
        button->gameObject()->AddComponent<engine::Image>();
        button->gameObject()->AddComponent<engine::Button>();
        RectTransform* ripple = Element("Ripple", {0, 0}, {80, 80});
        ripple->gameObject()->SetActive(false);
        auto* g = engine::GameObject::Create("Feedback");
        // Inactive while it is wired, as with the chooser, so that the ripple and canvas are known
        // before the manager starts.
        g->SetActive(false);
        taps = g->AddComponent<flipline::InputReceiveManager>();
        taps->clickAnim = ripple;
        taps->canvas = canvas;
        g->SetActive(true);
        Frames(1);
        buttonAt = engine::RectTransformUtility::ScreenCenter(button);
        this->ripple = ripple;
    }
    void TearDown() override {
        // The flow is a member of this fixture, so the global pointer to it has to be cleared
        // before the fixture is destroyed.
        flipline::SetRaceFlow(nullptr);
        MenuTest::TearDown();
    }
    // Each touch phase gets a frame of its own, so the beginning and the end are both seen; a tap
    // therefore takes two frames.
    void Tap(engine::Vector2 at) {
        engine::Input::SimulateTouch(1, at, engine::TouchPhase::Began);
        Frames(1);
        engine::Input::SimulateTouch(1, at, engine::TouchPhase::Ended);
        Frames(1);
    }

    // Replaces just the answer to whether a race is on; the rest of the flow comes from the
    // logging base.
    struct OffRace : flipline::LoggingRaceFlow {
        bool onRace = false;
        bool isOnRace() const override { return onRace; }
    } flow;
    flipline::InputReceiveManager* taps = nullptr;
    RectTransform* ripple = nullptr;
    engine::Vector2 buttonAt;
};

TEST_F(TapFeedbackTest, EmptyGroundRipplesWithoutAClick) {
    Tap({100, 900});
    EXPECT_EQ(taps->ripples(), 1);
    EXPECT_EQ(taps->clicks(), 0);
    EXPECT_FALSE(taps->isOverUI);
    EXPECT_TRUE(ripple->gameObject()->activeSelf());
    Frames(30);
    EXPECT_FALSE(ripple->gameObject()->activeSelf()) << "the ripple goes when it has grown";
}

// The three taps follow each other within the clip's 0.3 s, so they share one click while each
// still starts a ripple. After the longer wait the next tap may click again.
TEST_F(TapFeedbackTest, QuickTapsOnAButtonClickOncePerClipLength) {
    EXPECT_NEAR(taps->clickTime, 0.3f, 1e-4f) << "the click clip's length";
    Tap(buttonAt);
    Tap(buttonAt);
    Tap(buttonAt);
    EXPECT_EQ(taps->clicks(), 1);
    EXPECT_EQ(taps->ripples(), 3);
    Frames(30);
    Tap(buttonAt);
    EXPECT_EQ(taps->clicks(), 2);
}

// Taps the button, where both a click and a ripple would otherwise be counted, so two zeros show
// that the race flag alone silences the feedback.
TEST_F(TapFeedbackTest, NothingDuringARace) {
    flow.onRace = true;
    Tap(buttonAt);
    EXPECT_EQ(taps->clicks(), 0);
    EXPECT_EQ(taps->ripples(), 0);
}

}  // namespace
