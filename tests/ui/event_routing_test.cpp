/*
 * Checks which element receives a pointer event when graphics overlap, nest, are masked or are
 * switched off. The tests place images and buttons on a canvas, drive touches with Tap, Down, Move
 * and Up or the simulated mouse, and compare what arrived. Recorders write to the one log held by
 * the fixture, so the order of events across elements can be checked, while a Dragger keeps its
 * own log and some button tests count onClick calls. Simulated mouse input needs a frame before
 * its effect is read; the touch helpers are checked straight after the call.
 */
#include <string>

#include "ui_fixture.h"

namespace ui_test {
namespace {

// Writes what it hears into a shared log: "name:event".
class Recorder : public UIBehaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
  public:
    // Borrowed, not owned. While it is null, events are dropped without an error, so a Recorder
    // has to be attached through Record to be heard.
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }

  private:
    // The tests compare these strings whole, for example "Item:up", so a change of format here
    // breaks their expectations.
    void Add(const char* what) {
        if (log) log->push_back(name() + ":" + what);
    }
};

class Dragger : public UIBehaviour,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler {
  public:
    std::vector<std::string> log;
    // Overwritten by each drag event, so it holds the latest step and not the distance from the
    // press.
    Vector2 lastDelta;
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData& e) override {
        log.push_back("drag");
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

class EventRoutingTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
    }
    // The recorder sits on the component's own object, so its log entries carry the name that was
    // given to MakeImage.
    Recorder* Record(Component* c) {
        auto* r = c->gameObject()->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    // Counts since the log was last cleared; a test that taps twice without clearing expects the
    // sum.
    int Clicks(const std::string& name) const {
        return int(std::count(log.begin(), log.end(), name + ":click"));
    }
    Canvas* canvas = nullptr;
    std::vector<std::string> log;
};

TEST_F(EventRoutingTest, TheTopmostGraphicGetsThePress) {
    // Front reaches 50 units from the shared centre and Back 100, so the second tap, 80 to the
    // right, can only meet Back.
    Image* back = MakeImage("Back", canvas->transform(), {0, 0}, {200, 200});
    Image* front = MakeImage("Front", canvas->transform(), {0, 0}, {100, 100});
    Record(back);
    Record(front);
    Tap(At(front));
    EXPECT_EQ(Clicks("Front"), 1);
    EXPECT_EQ(Clicks("Back"), 0);
    log.clear();
    Tap(At(back) + Vector2(80, 0));  // only the back one is there
    EXPECT_EQ(Clicks("Back"), 1);
    EXPECT_EQ(Clicks("Front"), 0);
}

TEST_F(EventRoutingTest, AHigherSortingOrderCanvasIsOnTopWhateverItsAge) {
    Canvas* popup = MakeCanvas("Popup", 10);
    Image* onPopup = MakeImage("OnPopup", popup->transform(), {0, 0}, {100, 100});
    // Made after the popup but with order 0 against 10, so going by age alone would put it on top.
    Canvas* later = MakeCanvas("Later", 0);
    Image* underneath = MakeImage("Underneath", later->transform(), {0, 0}, {100, 100});
    Record(onPopup);
    Record(underneath);
    Tap(At(onPopup));
    EXPECT_EQ(Clicks("OnPopup"), 1);
    EXPECT_EQ(Clicks("Underneath"), 0);

    std::vector<RaycastResult> hits;
    // A raycast can be asked for without a press; just the position is filled in. Hits come back
    // topmost first, and the empty canvas from SetUp adds none.
    PointerEventData probe(EventSystem::current());
    probe.position = At(onPopup);
    EventSystem::current()->RaycastAll(probe, hits);
    // Stops the test here on a wrong count, because the next lines index both entries.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject, onPopup->gameObject());
    EXPECT_EQ(hits[1].gameObject, underneath->gameObject());
}

TEST_F(EventRoutingTest, AGroupThatDoesNotBlockRaycastsLetsThePressThrough) {
    Image* back = MakeImage("Back", canvas->transform(), {0, 0}, {200, 200});
    // Overlay covers Back completely, so a click on Back can only have come through it.
    Image* overlay = MakeImage("Overlay", canvas->transform(), {0, 0}, {200, 200});
    auto* group = overlay->gameObject()->AddComponent<CanvasGroup>();
    group->setBlocksRaycasts(false);
    Record(back);
    Record(overlay);
    Tap(At(back));
    EXPECT_EQ(Clicks("Back"), 1);
    EXPECT_EQ(Clicks("Overlay"), 0);
    // A graphic that is no raycast target is passed through the same way.
    group->setBlocksRaycasts(true);
    // The group blocks again, so this flag alone must let the press through. The log was not
    // cleared, hence a count of two.
    overlay->setRaycastTarget(false);
    Tap(At(back));
    EXPECT_EQ(Clicks("Back"), 2);
}

TEST_F(EventRoutingTest, NotInteractableButtonsDoNotClick) {
    Button* button = MakeButton("Play", canvas->transform(), {0, 0}, {120, 60});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->setInteractable(false);
    Tap(At(button));
    EXPECT_EQ(clicks, 0);
    button->setInteractable(true);
    // The button's own flag is back on, so this refusal comes from a group on its ancestor. The
    // last tap then proves that the aim was right in the refused ones.
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->setInteractable(false);
    Tap(At(button));
    EXPECT_EQ(clicks, 0);
    group->setInteractable(true);
    Tap(At(button));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventRoutingTest, AClickNeedsTheReleaseOnTheSameElement) {
    Image* a = MakeImage("A", canvas->transform(), {-100, 0}, {100, 100});
    Image* b = MakeImage("B", canvas->transform(), {100, 0}, {100, 100});
    Record(a);
    Record(b);
    Down(1, At(a));
    Up(1, At(b));
    EXPECT_EQ(Clicks("A"), 0);
    EXPECT_EQ(Clicks("B"), 0);
    // The release still goes to the element that was pressed, even though the finger is over B by
    // then.
    EXPECT_NE(std::find(log.begin(), log.end(), "A:up"), log.end());
    // Wandering off and coming back still clicks: nothing took the drag.
    log.clear();
    Down(1, At(a));
    // Recorder has no drag handlers, so the press on A outlasts the 200 unit trip. With a drag
    // handler above it the click would be lost, as the drag test below shows.
    Move(1, At(b));
    Move(1, At(a));
    Up(1, At(a));
    EXPECT_EQ(Clicks("A"), 1);
}

TEST_F(EventRoutingTest, EventsBubbleToTheNearestHandlingParent) {
    Image* card = MakeImage("Card", canvas->transform(), {0, 0}, {200, 200});
    Image* label = MakeImage("Label", card->transform(), {0, 0}, {50, 50});
    // Label is the graphic that is hit but handles nothing, so the click is found one step up, on
    // Card.
    Record(card);
    Tap(At(label));
    EXPECT_EQ(Clicks("Card"), 1);
}

TEST_F(EventRoutingTest, TheMouseHoversInAndOutAlongTheTree) {
    Image* panel = MakeImage("Panel", canvas->transform(), {0, 0}, {300, 300});
    Image* child = MakeImage("Child", panel->transform(), {50, 0}, {60, 60});
    Image* other = MakeImage("Other", canvas->transform(), {300, 0}, {60, 60});
    Record(panel);
    Record(child);
    Record(other);
    // Panel reaches 150 to either side of its centre and Child covers 20 to 80 right of it, so 100
    // to the left meets the panel alone.
    Input::SimulateMouseMove(At(panel) - Vector2(100, 0));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:enter"}));
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
    log.clear();
    Input::SimulateMouseMove(At(child));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Child:enter"}));  // still inside the panel
    log.clear();
    // Other lies outside Panel, so both old elements are left, innermost first, before the new one
    // is entered.
    Input::SimulateMouseMove(At(other));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Child:exit", "Panel:exit", "Other:enter"}));
    log.clear();
    // Empty space near the corner of the screen: Panel, the leftmost element, starts at x = 400 -
    // 150 = 250.
    Input::SimulateMouseMove({5, 5});
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Other:exit"}));
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

TEST_F(EventRoutingTest, ButtonTintFollowsHoverAndPress) {
    Button* button = MakeButton("Play", canvas->transform(), {0, 0}, {120, 60});
    ColorBlock colors;
    colors.highlightedColor = Color(0.5f, 0.5f, 0.5f, 1);
    colors.pressedColor = Color(0.25f, 0.25f, 0.25f, 1);
    // Without a fade the tint has its final value in the same frame; otherwise the colour checks
    // would catch it halfway.
    colors.fadeDuration = 0.0f;
    button->setColors(colors);
    auto* graphic = button->targetGraphic();
    ASSERT_NE(graphic, nullptr);
    Input::SimulateMouseMove(At(button));
    Frames(1);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
    // The tint is read from the canvas renderer, not from the graphic's own colour.
    EXPECT_FLOAT_EQ(graphic->canvasRenderer().GetColor().r, 0.5f);
    Input::SimulateMouseButton(0, true);
    Frames(1);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_FLOAT_EQ(graphic->canvasRenderer().GetColor().r, 0.25f);
    Input::SimulateMouseButton(0, false);
    Frames(2);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
    button->setInteractable(false);
    // Read without a frame in between, so the state has to follow the flag at once.
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
}

TEST_F(EventRoutingTest, DragBeginsPastTheThresholdAndTakesTheClickAway) {
    Image* area = MakeImage("Area", canvas->transform(), {0, 0}, {400, 300});
    // The drag handler is on the parent and the recorder on the child. The press therefore belongs
    // to Item, while the drag is looked up the tree and goes to Area.
    auto* dragger = area->gameObject()->AddComponent<Dragger>();
    Image* item = MakeImage("Item", area->transform(), {0, 0}, {80, 80});
    Record(item);
    EventSystem::current()->setPixelDragThreshold(10);
    Vector2 start = At(item);
    Down(1, start);
    Move(1, start + Vector2(6, 0));  // under the threshold
    EXPECT_TRUE(dragger->log.empty());
    // Crossing the threshold gives the begin and the first drag in one move. The delta is 12 - 6 =
    // 6, counted from the previous move and not from the press.
    Move(1, start + Vector2(12, 0));
    EXPECT_EQ(dragger->log, (std::vector<std::string>{"begin", "drag"}));
    EXPECT_FLOAT_EQ(dragger->lastDelta.x, 6.0f);
    Move(1, start + Vector2(20, 0));
    // Released where the last move ended, so no further drag is logged before the end.
    Up(1, start + Vector2(20, 0));
    EXPECT_EQ(dragger->log, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    // The item got its release when the drag began, and no click.
    EXPECT_EQ(Clicks("Item"), 0);
    // Exactly one: the real release at the end must not send Item a second one.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Item:up"), 1);
}

TEST_F(EventRoutingTest, TwoFingersPressTwoButtonsAtOnce) {
    Button* left = MakeButton("Left", canvas->transform(), {-200, -150}, {120, 120});
    Button* right = MakeButton("Right", canvas->transform(), {200, -150}, {120, 120});
    int leftClicks = 0, rightClicks = 0;
    left->onClick.AddListener([&] { ++leftClicks; });
    right->onClick.AddListener([&] { ++rightClicks; });
    // The first argument is the pointer id. Each id keeps its own press, so lifting finger 1 must
    // leave the right button pressed.
    Down(1, At(left));
    Down(2, At(right));
    EXPECT_TRUE(left->IsPressed());
    EXPECT_TRUE(right->IsPressed());
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(1));
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(2));
    Up(1, At(left));
    EXPECT_FALSE(left->IsPressed());
    EXPECT_TRUE(right->IsPressed());
    EXPECT_EQ(leftClicks, 1);
    EXPECT_EQ(rightClicks, 0);
    Up(2, At(right));
    EXPECT_EQ(rightClicks, 1);
}

TEST_F(EventRoutingTest, MasksClipRaycastsToTheirRectangle) {
    Image* viewport = MakeImage("Viewport", canvas->transform(), {0, 0}, {100, 100});
    // With the viewport out of the raycast, a hit can only come from Content.
    viewport->setRaycastTarget(false);
    viewport->gameObject()->AddComponent<RectMask2D>();
    // Content reaches 200 from the centre and the viewport 50, so 150 lies on Content but outside
    // the mask, and 40 lies inside both.
    Image* inside = MakeImage("Content", viewport->transform(), {0, 0}, {400, 100});
    Record(inside);
    Tap(At(viewport) + Vector2(150, 0));  // on the content, outside the viewport
    EXPECT_EQ(Clicks("Content"), 0);
    Tap(At(viewport) + Vector2(40, 0));
    EXPECT_EQ(Clicks("Content"), 1);
}

TEST_F(EventRoutingTest, InactiveObjectsAreNotHit) {
    Image* back = MakeImage("Back", canvas->transform(), {0, 0}, {200, 200});
    // Same rectangle as Back and later in order, so it would take the tap if it were active.
    Image* front = MakeImage("Front", canvas->transform(), {0, 0}, {200, 200});
    Record(back);
    Record(front);
    front->gameObject()->SetActive(false);
    Tap(At(back));
    EXPECT_EQ(Clicks("Back"), 1);
    EXPECT_EQ(Clicks("Front"), 0);
}

}  // namespace
}  // namespace ui_test
