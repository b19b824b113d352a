/*
 * Drives popup panels through showing and hiding and checks the order of their callbacks, their
 * position or alpha on the way, and whether they end up active. The animation tests build a panel
 * on a 1920 x 1080 canvas, call Show or Hide, step a fixed 1/60 s clock and then look at the
 * result. Their waits are tied to the 0.4 s entry and the 1 s exit: 0.5 s and 1.1 s outlast them,
 * shorter waits land in the middle. The edge positions that sliding panels start from and leave to
 * are checked separately, also without a canvas.
 */
#include "game/ui/popup_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/time.h"
#include "screen_fixture.h"

using namespace flipline;
using engine::Vector2;

namespace {

// Records the overridable steps.
class StepPanel : public PopupBase {
  public:
    // Points to the test's own vector and is set while the panel is being configured, before it
    // wakes. While it is null the hooks record nothing.
    std::vector<std::string>* log = nullptr;

  protected:
    void OnShowFinished() override {
        if (log) log->push_back("OnShowFinished");
    }
    void OnHideStarting() override {
        if (log) log->push_back("OnHideStarting");
    }
};

using PopupBaseTest = screen_test::ScreenTest;

TEST_F(PopupBaseTest, ShowAndHideCallbacksRunInOrder) {
    std::vector<std::string> log;
    auto* panel = MakePanel<StepPanel>("Panel", [&](StepPanel& p) { p.log = &log; });
    panel->onShowStart.Add([&] { log.push_back("onShowStart"); });
    panel->onShowCompleted.Add([&] { log.push_back("onShowCompleted"); });
    panel->onHideCompleted.Add([&] { log.push_back("onHideCompleted"); });

    // The third callback is stored until the panel is hidden; the first two belong to this entry.
    panel->Show([&] { log.push_back("start"); }, [&] { log.push_back("shown"); },
                [&] { log.push_back("hidden"); });
    EXPECT_TRUE(panel->isShow());
    EXPECT_TRUE(log.empty()) << "the entry tween has not started yet";
    Seconds(0.5);
    // At each stage the callback passed to Show runs before the event's listeners, and the
    // overridable hook comes last.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "onShowStart", "shown", "onShowCompleted",
                                             "OnShowFinished"}));

    log.clear();
    panel->Hide([&] {
        // Records the active state at the moment of the call, which shows that deactivation comes
        // after this callback.
        log.push_back(panel->gameObject()->activeSelf() ? "done while active" : "done inactive");
    });
    EXPECT_FALSE(panel->isShow());
    // No frame has run since Hide, so this hook is called directly from it, unlike the start
    // callback of Show, which waits for the tween.
    EXPECT_EQ(log, std::vector<std::string>{"OnHideStarting"}) << "at the start of the hide";
    Seconds(1.1);
    // The callback stored by Show comes first, then the event, then the one given to Hide.
    EXPECT_EQ(log, (std::vector<std::string>{"OnHideStarting", "hidden", "onHideCompleted",
                                             "done while active"}));
    EXPECT_FALSE(panel->gameObject()->activeSelf()) << "deactivated after the callbacks";

    log.clear();
    panel->Show();
    Seconds(0.5);
    panel->Hide();
    Seconds(1.1);
    // The event listeners and hooks log again in this second round, so only the "hidden" entries
    // are counted instead of comparing the whole log.
    EXPECT_EQ(std::count(log.begin(), log.end(), "hidden"), 0) << "the stored callback runs once";
}

TEST_F(PopupBaseTest, FadingOrSlidingIsDecidedByEitherAnimation) {
    struct Case {
        PopupAnim in, out;
        bool fades;
    };
    // A single fade on either side makes the panel fade both ways: with FadeIn and SlideOut it
    // also leaves by alpha and does not slide.
    const Case cases[] = {
        {PopupAnim::SlideIn, PopupAnim::SlideOut, false},
        {PopupAnim::None, PopupAnim::None, false},
        {PopupAnim::FadeIn, PopupAnim::SlideOut, true},
        {PopupAnim::SlideIn, PopupAnim::FadeOut, true},
        {PopupAnim::FadeIn, PopupAnim::FadeOut, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "in " << int(c.in) << " out " << int(c.out));
        // The configuration runs before the panel wakes, so the animations are already known when
        // it decides whether it needs a canvas group.
        auto* panel = MakePanel("Panel" + std::to_string(n++), [&](PopupBase& p) {
            p.animationIn = c.in;
            p.animationOut = c.out;
            p.positionStart = MoveDirection::LeftScreenEdge;
            p.positionOut = MoveDirection::RightScreenEdge;
        });
        // Stops the test on a mismatch, since the fading branches below use the canvas group
        // without checking for null.
        ASSERT_EQ(panel->fades(), c.fades);
        EXPECT_EQ(panel->canvasGroup() != nullptr, c.fades);
        const Vector2 start = UIManager::GetPosBy(Rt(panel), MoveDirection::LeftScreenEdge);

        panel->Show();
        Seconds(0.2);  // half of the 0.4 s entry
        Vector2 mid = Rt(panel)->anchoredPosition();
        if (c.fades) {
            // Wide limits: they prove that the fade is under way without depending on its easing
            // curve.
            EXPECT_GT(panel->canvasGroup()->alpha(), 0.05f);
            EXPECT_LT(panel->canvasGroup()->alpha(), 0.95f);
            EXPECT_EQ(mid, start) << "a fading panel does not move";
        } else {
            // The 800 wide panel starts at -(960 + 400 + 200) = -1560 and heads for 0, so halfway
            // it must lie strictly between the two.
            EXPECT_GT(mid.x, start.x + 1.0f);
            EXPECT_LT(mid.x, -1.0f);
        }
        // Together with the 0.2 s above this makes 0.5 s, past the end of the entry.
        Seconds(0.3);
        if (c.fades)
            EXPECT_FLOAT_EQ(panel->canvasGroup()->alpha(), 1.0f);
        else
            EXPECT_EQ(Rt(panel)->anchoredPosition(), Vector2());

        panel->Hide();
        Seconds(0.5);  // half of the 1 s exit
        if (c.fades) {
            float a = panel->canvasGroup()->alpha();
            EXPECT_GT(a, 0.05f);
            EXPECT_LT(a, 0.95f);
        } else {
            EXPECT_GT(Rt(panel)->anchoredPosition().x, 1.0f) << "on its way to the right";
        }
        Seconds(0.6);
        if (c.fades)
            EXPECT_FLOAT_EQ(panel->canvasGroup()->alpha(), 0.0f);
        else
            EXPECT_EQ(Rt(panel)->anchoredPosition(),
                      UIManager::GetPosBy(Rt(panel), MoveDirection::RightScreenEdge));
        EXPECT_FALSE(panel->gameObject()->activeSelf());
    }
}

TEST_F(PopupBaseTest, EdgePositionsClearTheScreenByTheMargin) {
    // The root is the 1920 x 1080 canvas: half sizes 960 and 540.
    struct Case {
        Vector2 pivot;
        MoveDirection direction;
        Vector2 expected;
    };
    // The terms are half the screen, the panel's size times its pivot, and a margin of 200. For
    // the top edge a pivot y of 0.5 gives 540 + 150 + 200 = 890, and a pivot y of 1 gives 1040.
    const Case cases[] = {
        {{0.5f, 0.5f}, MoveDirection::TopScreenEdge, {0, 540 + 150 + 200}},
        {{0.5f, 0.5f}, MoveDirection::BottomScreenEdge, {0, -(540 + 150 + 200)}},
        {{0.5f, 0.5f}, MoveDirection::RightScreenEdge, {960 + 200 + 200, 0}},
        {{0.5f, 0.5f}, MoveDirection::LeftScreenEdge, {-(960 + 200 + 200), 0}},
        {{0.5f, 0.5f}, MoveDirection::ParentPosition, {0, 0}},
        {{0.0f, 1.0f}, MoveDirection::TopScreenEdge, {0, 540 + 300 + 200}},
        {{0.0f, 1.0f}, MoveDirection::RightScreenEdge, {960 + 0 + 200, 0}},
        {{1.0f, 0.0f}, MoveDirection::BottomScreenEdge, {0, -(540 + 0 + 200)}},
        {{1.0f, 0.0f}, MoveDirection::LeftScreenEdge, {-(960 + 400 + 200), 0}},
    };
    // The expected values above are worked out for this 400 x 300 size.
    auto* panel = MakePanel("Panel", [](PopupBase&) {}, {400, 300});
    engine::Canvas::ForceUpdateCanvases();
    // The table assumes this root size, so with any other the comparisons below would mean
    // nothing.
    ASSERT_EQ(UIManager::RootRectTransform()->rect().size(), Vector2(1920, 1080));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << int(c.direction) << " pivot "
                                        << c.pivot.x << "," << c.pivot.y);
        Rt(panel)->setPivot(c.pivot);
        EXPECT_EQ(UIManager::GetPosBy(Rt(panel), c.direction), c.expected);
    }

    engine::LogCapture log;
    // 7 stands for a direction the switch does not handle: the result is zero with a warning. The
    // capture has to exist before the call to see it.
    EXPECT_EQ(UIManager::GetPosBy(Rt(panel), static_cast<MoveDirection>(7)), Vector2());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[UIManager] This should not happen! DoMoveIn in UIAnimator went to "
                             "the default setting!"));
}

TEST_F(PopupBaseTest, ASecondShowReplacesTheStoredHideCallback) {
    auto* panel = MakePanel("Panel");
    int first = 0, second = 0;
    panel->Show(nullptr, nullptr, [&] { ++first; });
    // Halfway through the entry, so the second Show interrupts a running one.
    Seconds(0.2);
    panel->Show(nullptr, nullptr, [&] { ++second; });
    Seconds(0.5);
    panel->Hide();
    Seconds(1.1);
    // The replaced callback is dropped, not called early when the second Show takes over.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // Without a callback the earlier one is dropped as well.
    panel->Show(nullptr, nullptr, [&] { ++first; });
    panel->Show();
    Seconds(0.5);
    panel->Hide();
    Seconds(1.1);
    EXPECT_EQ(first, 0);
}

TEST_F(PopupBaseTest, HidingAHiddenPanelPlaysTheExitAgain) {
    auto* panel = MakePanel("Panel");
    int events = 0, stored = 0, done = 0;
    panel->onHideCompleted.Add([&] { ++events; });
    panel->Show(nullptr, nullptr, [&] { ++stored; });
    Seconds(0.5);
    panel->Hide([&] { ++done; });
    Seconds(1.1);
    ASSERT_FALSE(panel->gameObject()->activeSelf());

    panel->Hide([&] { ++done; });
    // Halfway through the second exit. An event count of 1 here rules out that hiding an inactive
    // panel completes at once.
    Seconds(0.5);
    EXPECT_EQ(events, 1) << "the second exit is still playing";
    Seconds(0.6);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(done, 2);
    // The first hide used up the callback stored by Show, while the event and the callback passed
    // to Hide ran for both exits.
    EXPECT_EQ(stored, 1);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(panel->isShow());
}

TEST_F(PopupBaseTest, AShowDuringTheExitFinishesItAndStaysUp) {
    auto* panel = MakePanel("Panel");
    int hidden = 0;
    panel->Show(nullptr, nullptr, [&] { ++hidden; });
    Seconds(0.5);
    panel->Hide();
    // 0.3 s into the 1 s exit, so its callbacks are still to come when Show is called.
    Seconds(0.3);
    panel->Show();
    // Checked before any frame runs, so Show itself completes the exit. A completed exit ends by
    // deactivating the panel, hence the check that it is active again.
    EXPECT_EQ(hidden, 1) << "the exit was completed, with its callbacks";
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    Seconds(0.5);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(panel->isShow());
    EXPECT_EQ(Rt(panel)->anchoredPosition(), Vector2());
}

TEST_F(PopupBaseTest, PanelsAnimateWhileTheGameIsPaused) {
    auto* panel = MakePanel("Panel", [](PopupBase& p) { p.timeDelayIn = 0.2f; });
    bool shown = false;
    // Stops scaled game time, so the tweens can only advance on unscaled time.
    engine::Time::setTimeScale(0.0f);
    panel->Show(nullptr, [&] { shown = true; });
    // 40 frames are about 0.67 s, just over the 0.6 s needed.
    Frames(40);  // 0.2 s delay and 0.4 s entry of real time
    EXPECT_TRUE(shown);
    EXPECT_EQ(Rt(panel)->anchoredPosition(), Vector2());
    panel->Hide();
    // 65 frames are about 1.08 s, just past the 1 s exit.
    Frames(65);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(PopupBaseTest, TheEntryWaitsForItsDelay) {
    auto* panel = MakePanel("Panel", [](PopupBase& p) { p.timeDelayIn = 0.5f; });
    bool started = false;
    panel->Show([&] { started = true; });
    // Short of the 0.5 s delay; the 0.2 s below bring it to 0.6 s. Until then the panel is already
    // parked at its start position, by default the bottom edge.
    Seconds(0.4);
    EXPECT_FALSE(started);
    EXPECT_EQ(Rt(panel)->anchoredPosition(),
              UIManager::GetPosBy(Rt(panel), MoveDirection::BottomScreenEdge))
        << "waiting below the screen";
    Seconds(0.2);
    EXPECT_TRUE(started);
}

using PopupBaseWithoutCanvasTest = testing_support::RuntimeTest;

// This fixture makes no canvas, so there is no root to measure against. The result is zero rather
// than a failure, and the error names the object that was asked about.
TEST_F(PopupBaseWithoutCanvasTest, EdgePositionsWithoutARootAreLoggedAndZero) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Lonely");
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    engine::LogCapture log;
    EXPECT_EQ(UIManager::GetPosBy(rt, MoveDirection::TopScreenEdge), Vector2());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[UIManager] GetPosition: Lonely "));
    EXPECT_EQ(UIManager::GetPosBy(rt, MoveDirection::ParentPosition), Vector2());
}

}  // namespace
