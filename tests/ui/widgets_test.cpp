/*
 * Drives buttons, events, toggles, sliders and scroll views mostly through simulated touches and
 * checks their values, callbacks and geometry. The fixtures build on one another: the base adds a
 * canvas, and the slider and scroll fixtures add a ready-made widget with known sizes, so expected
 * values follow from simple arithmetic. Down, Move and Up each run a frame, so a gesture is
 * handled step by step and its frames count towards elapsed time. The canvas is unscaled, which
 * lets offsets in canvas units serve as screen offsets.
 */
#include <cmath>

#include "engine/time.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

class WidgetsTest : public UiTest {
  protected:
    void SetUp() override {
        // The base set-up comes first because the canvas needs the runtime and the screen size it
        // prepares.
        UiTest::SetUp();
        canvas = MakeCanvas();
    }
    Canvas* canvas = nullptr;
};

TEST_F(WidgetsTest, ButtonListenersAreAddedRemovedByIdAndReplaced) {
    Button* button = MakeButton("Buy", canvas->transform(), {0, 0}, {100, 50});
    std::vector<std::string> calls;
    ListenerId a = button->onClick.AddListener([&] { calls.push_back("a"); });
    ListenerId b = button->onClick.AddListener([&] { calls.push_back("b"); });
    EXPECT_NE(a, b);
    Tap(At(button));
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    calls.clear();
    EXPECT_TRUE(button->onClick.RemoveListener(a));
    // An id is good for one removal; a second attempt reports false instead of touching another
    // listener.
    EXPECT_FALSE(button->onClick.RemoveListener(a));
    Tap(At(button));
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));

    calls.clear();
    ListenerId c = button->onClick.AddListener([&] { calls.push_back("c"); });
    EXPECT_TRUE(button->onClick.ReplaceListener(b, [&] { calls.push_back("b2"); }));
    // Press fires the listeners directly, without a touch or a frame.
    button->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"b2", "c"}));  // keeps its place

    calls.clear();
    button->onClick.SetListener([&] { calls.push_back("only"); });
    button->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"only"}));
    button->onClick.RemoveAllListeners();
    button->Press();
    // The single entry is "only" from the previous press, so this press added nothing.
    EXPECT_EQ(calls.size(), 1u);
    // The id of c went stale when the listeners were replaced and cleared, and removing it now
    // reports false.
    EXPECT_FALSE(button->onClick.RemoveListener(c));
}

TEST_F(WidgetsTest, TintsFadeOverTheFadeDurationEvenWithTimeStopped) {
    Button* button = MakeButton("Pause", canvas->transform(), {0, 0}, {100, 50});
    ColorBlock colors;
    colors.pressedColor = Color(0, 0, 0, 1);
    colors.fadeDuration = 0.5f;
    button->setColors(colors);
    Graphic* g = button->targetGraphic();
    Time::setTimeScale(0.0f);  // a paused game still animates its menus
    Down(1, At(button));
    // Down has already run one frame, so this makes 15 frames, or 0.25 seconds at 60 a second.
    // That is half the fade, with red halfway from 1 to 0.
    runtime->RunFrames(14);  // a quarter of a second in all
    EXPECT_NEAR(g->canvasRenderer().GetColor().r, 0.5f, 0.05f);
    runtime->RunFrames(30);
    EXPECT_FLOAT_EQ(g->canvasRenderer().GetColor().r, 0.0f);
    Up(1, At(button));
    // The time scale is set through a static call rather than on this test's objects, so it is put
    // back to normal here.
    Time::setTimeScale(1.0f);
}

TEST_F(WidgetsTest, ListenersMayChangeTheEventWhileItRuns) {
    UiEvent<int> e;
    std::vector<int> seen;
    // Declared before the first listener, which captures it by reference; the id itself is known
    // once the second listener has been added.
    ListenerId second = 0;
    e.AddListener([&](int v) {
        seen.push_back(v);
        e.RemoveListener(second);                               // skipped this time
        e.AddListener([&](int w) { seen.push_back(w * 10); });  // waits for the next time
    });
    second = e.AddListener([&](int v) { seen.push_back(-v); });
    e.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    seen.clear();
    // The first listener adds 2, its removal of second finds nothing, and it registers one more
    // listener. The one added during the first call now runs and adds 20, while the newest waits
    // again.
    e.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{2, 20}));
}

TEST_F(WidgetsTest, TogglesInAGroupAreExclusive) {
    auto* groupObject = Make("Tabs", canvas->transform(), {0, 0}, {300, 60});
    auto* group = groupObject->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        Image* bg = MakeImage("Tab", groupObject, {float(i * 100 - 100), 0}, {90, 50});
        auto* t = bg->gameObject()->AddComponent<Toggle>();
        Image* check = MakeImage("Check", bg->transform(), {0, 0}, {20, 20});
        t->setGraphic(check);
        // Without a transition the check mark's alpha switches at once, so the exact 0 and 1 below
        // hold without waiting for a fade.
        t->setToggleTransition(Toggle::ToggleTransition::None);
        t->setGroup(group);
        // The index is captured by value because the loop variable changes and is gone by the time
        // the listener runs.
        t->onValueChanged.AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    toggles[0]->setIsOn(true);
    Tap(At(toggles[2]));
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    // The order matters: the toggle that loses its place reports off before the tapped one reports
    // on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "2+"}));
    EXPECT_FLOAT_EQ(toggles[0]->graphic()->canvasRenderer().GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(toggles[2]->graphic()->canvasRenderer().GetAlpha(), 1.0f);

    // The only one on stays on unless the group allows switching off.
    changes.clear();
    Tap(At(toggles[2]));
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_TRUE(changes.empty());
    group->setAllowSwitchOff(true);
    Tap(At(toggles[2]));
    EXPECT_FALSE(group->AnyTogglesOn());

    // Without notification nobody hears about it.
    changes.clear();
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(changes.empty());
    // Skipping the callbacks does not skip the group, which still lists the toggle as active.
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));
}

TEST_F(WidgetsTest, ALoneToggleFlipsOnEachClick) {
    auto* t = MakeImage("Sound", canvas->transform(), {0, 0}, {60, 60})
                  ->gameObject()
                  ->AddComponent<Toggle>();
    int changes = 0;
    t->onValueChanged.AddListener([&](bool) { ++changes; });
    Tap(At(t));
    EXPECT_TRUE(t->isOn());
    Tap(At(t));
    EXPECT_FALSE(t->isOn());
    EXPECT_EQ(changes, 2);
}

// Slider from 0 to 10 on a track 200 units wide, so 20 units of travel equal a value of 1.
class SliderTest : public WidgetsTest {
  protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        // A 200 wide track with a fill area and a handle area stretched over it.
        Image* track = MakeImage("Slider", canvas->transform(), {0, 0}, {200, 20});
        slider = track->gameObject()->AddComponent<Slider>();
        RectTransform* fillArea = Make("FillArea", track->transform(), {}, {});
        fillArea->StretchToParent();
        fill = MakeImage("Fill", fillArea, {}, {0, 0});
        Rt(fill)->StretchToParent();
        RectTransform* handleArea = Make("HandleArea", track->transform(), {}, {});
        handleArea->StretchToParent();
        // The handle is 20 wide, reaching 10 to either side of the value's position; the grabbing
        // test depends on this.
        handle = MakeImage("Handle", handleArea, {}, {20, 0});
        slider->setFillRect(Rt(fill));
        slider->setHandleRect(Rt(handle));
        slider->setMinValue(0);
        slider->setMaxValue(10);
        // Screen point of the track's left end, half the width from its centre. Pointer positions
        // and expected edges are measured from here.
        left = At(track) - Vector2(100, 0);
    }
    Slider* slider = nullptr;
    Image* fill = nullptr;
    Image* handle = nullptr;
    Vector2 left;
};

TEST_F(SliderTest, PressingAndDraggingSetsTheValueFromThePointer) {
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    Down(1, left + Vector2(50, 0));  // a quarter along: jumps there
    // 50 of 200 units is a quarter of the track, and a quarter of 10 is 2.5.
    EXPECT_NEAR(slider->value(), 2.5f, 1e-3f);
    Move(1, left + Vector2(150, 5));
    EXPECT_NEAR(slider->value(), 7.5f, 1e-3f);
    Move(1, left + Vector2(260, 0));  // beyond the end: clamped
    EXPECT_NEAR(slider->value(), 10.0f, 1e-3f);
    Up(1, left + Vector2(260, 0));
    // One callback for the press and one for each of the two moves; lifting the finger where it
    // already was adds none.
    EXPECT_EQ(values.size(), 3u);
    // The fill reaches the value, the handle sits at it.
    EXPECT_NEAR(Rt(fill)->worldRect().xMax(), left.x + 200, 1e-2f);
    slider->setValue(5);
    EXPECT_NEAR(Rt(fill)->worldRect().xMax(), left.x + 100, 1e-2f);
    EXPECT_NEAR(RectTransformUtility::ScreenCenter(Rt(handle)).x, left.x + 100, 1e-2f);
}

TEST_F(SliderTest, WholeNumbersAndReverseDirection) {
    slider->setWholeNumbers(true);
    slider->setDirection(Slider::Direction::RightToLeft);
    Down(1, left + Vector2(62, 0));  // 31% from the left is 69% from the right
    // Counted from the right, 138 of 200 units give 6.9, which whole numbers round to 7.
    EXPECT_FLOAT_EQ(slider->value(), 7.0f);
    Up(1, left + Vector2(62, 0));
    slider->setInteractable(false);
    // On an interactable slider this press would land near the top of the range; the value must
    // stay at 7.
    Down(1, left + Vector2(10, 0));
    EXPECT_FLOAT_EQ(slider->value(), 7.0f);
}

TEST_F(SliderTest, GrabbingTheHandleKeepsTheValueUntilItMoves) {
    slider->setValue(5);
    // At value 5 the handle is centred on the track, and 6 units off its centre is still on the
    // handle.
    Vector2 onHandle = RectTransformUtility::ScreenCenter(Rt(handle)) + Vector2(6, 0);
    Down(1, onHandle);
    EXPECT_FLOAT_EQ(slider->value(), 5.0f);  // not nudged by where the finger landed
    Move(1, onHandle + Vector2(20, 0));
    // The grab offset of 6 is kept, so the 20 units moved add exactly 1. Without it the pointer
    // would stand at 126 of 200, a value of 6.3.
    EXPECT_NEAR(slider->value(), 6.0f, 1e-3f);
    Up(1, onHandle + Vector2(20, 0));
}

// With the content anchored and pivoted at its top, its y position is the distance scrolled: 0 at
// the top and 1000 - 200 = 800 at the bottom.
class ScrollTest : public WidgetsTest {
  protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        // A 200 x 200 viewport over a 200 x 1000 column, its top at the viewport's top.
        Image* view = MakeImage("Scroll", canvas->transform(), {0, 0}, {200, 200});
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        // Width 0 is relative to the anchors, which the next line stretches across the view, so
        // the column becomes 200 wide.
        content = Make("Content", view->transform(), {}, {0, 1000});
        content->SetAnchors({0, 1}, {1, 1});
        content->setPivot({0.5f, 1});
        scroll->setContent(content);
        scroll->setHorizontal(false);
        centre = At(view);
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Vector2 centre;
};

TEST_F(ScrollTest, NormalizedPositionRunsFromTheBottomToTheTop) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);  // at the top
    scroll->setVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 800.0f, 1e-3f);
    scroll->setVerticalNormalizedPosition(0.25f);
    // Position 0.25 counts from the bottom, so three quarters of the 800 range are scrolled: 600.
    EXPECT_NEAR(content->anchoredPosition().y, 600.0f, 1e-3f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.25f, 1e-4f);
    // Content smaller than the view has nowhere to go.
    content->setSizeDelta({0, 100});
    scroll->setVerticalNormalizedPosition(0.5f);
    // The value is left over from the step above: with no range to scroll, setting a position
    // moves nothing.
    EXPECT_NEAR(content->anchoredPosition().y, 600.0f, 1e-3f);
}

TEST_F(ScrollTest, AFlingKeepsGoingAndSlowsDown) {
    scroll->setMovementType(ScrollRect::MovementType::Clamped);
    std::vector<Vector2> changes;
    scroll->onValueChanged.AddListener([&](Vector2 v) { changes.push_back(v); });
    Down(1, centre);
    for (int i = 1; i <= 6; ++i)
        Move(1, centre + Vector2(0, float(i) * 15));
    // The drag began at the first move past the threshold: the content follows from there.
    EXPECT_NEAR(content->anchoredPosition().y, 90 - 15, 1e-3f);
    // Lifting at the last move's position adds no travel, so the release speed comes from the drag
    // before it.
    Up(1, centre + Vector2(0, 90));
    float afterDrag = content->anchoredPosition().y;
    float v0 = scroll->velocity().y;
    EXPECT_GT(v0, 100.0f);
    Frames(10);
    EXPECT_GT(content->anchoredPosition().y, afterDrag + 20.0f);
    float v1 = scroll->velocity().y;
    EXPECT_LT(v1, v0);
    // Speed falls to 0.135 of itself per second. Ten frames are a sixth of a second, which leaves
    // about 0.72.
    EXPECT_NEAR(v1 / v0, std::pow(0.135f, 10.0f / 60.0f), 0.05f);
    Frames(600);
    // Exponential decay by itself nears zero without reaching it, so this exact check expects the
    // scroll to end the motion outright.
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0.0f);
    EXPECT_FALSE(changes.empty());
}

TEST_F(ScrollTest, ClampedContentStopsAtTheEdge) {
    scroll->setMovementType(ScrollRect::MovementType::Clamped);
    Down(1, centre);
    Move(1, centre + Vector2(0, -50));  // pulling the top down: already at the top
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3f);
    Up(1, centre + Vector2(0, -50));
    // At 60 frames a second this is over 830 units in the first frame, more than the whole range
    // of 800, so the edge must catch a single large step.
    scroll->setVelocity({0, 50000});
    Frames(30);
    EXPECT_NEAR(content->anchoredPosition().y, 800.0f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
}

TEST_F(ScrollTest, ElasticContentStretchesPastTheEdgeAndSpringsBack) {
    scroll->setMovementType(ScrollRect::MovementType::Elastic);
    Down(1, centre);
    Move(1, centre + Vector2(0, -40));
    // The move before this one starts the drag; this one pulls the content, which is why it takes
    // two.
    Move(1, centre + Vector2(0, -110));
    float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, -10.0f);
    EXPECT_GT(pulled, -100.0f);  // resisted
    Up(1, centre + Vector2(0, -110));
    // A second and a half for the spring to bring the content back to within half a unit of the
    // edge.
    Frames(90);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(ScrollTest, AButtonInsideAScrollViewClicksOnATapButNotOnADrag) {
    Button* item = MakeButton("Item", content, {0, -50}, {180, 80});
    // Anchored to the content's top, the item spans 10 to 90 units below it, inside the view.
    // Centred on the 1000 high column it would lie outside the view, where a tap cannot reach it.
    Rt(item)->SetAnchors({0.5f, 1}, {0.5f, 1});
    int clicks = 0;
    item->onClick.AddListener([&] { ++clicks; });
    Tap(At(item));
    EXPECT_EQ(clicks, 1);
    // Taken before the drag, because the item moves along with the content.
    Vector2 p = At(item);
    Down(1, p);
    Move(1, p + Vector2(0, 15));
    Move(1, p + Vector2(0, 45));
    // The content has followed by 45 - 15 = 30 units, so the finger is still over the 80 high
    // button. It is the drag that cancels the click, not a release outside.
    Up(1, p + Vector2(0, 45));
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(content->anchoredPosition().y, 0.0f);
}

}  // namespace
}  // namespace ui_test
