/*
 * Turns touches and the mouse into enter, exit, press, drag, drop, click and scroll events.
 * Process keeps one State per pointer id and feeds it to Step, which hit-tests the UI and then
 * calls EnterExit, Press, Drag and Release as the phase requires. The PointerEventData in a State
 * lives as long as its pointer, so what Press stores there decides what Drag and Release do in
 * later frames. Touches go first, then pointers that have vanished are forgotten, then the
 * hovering mouse is stepped.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/time.h"
#include "engine/ui/detail/ui_system.h"
#include "engine/ui/execute_events.h"

namespace engine {

namespace {

constexpr float kDoubleClickSeconds = 0.3f;

GameObject* ParentOf(GameObject* g) {
    Transform* p = g ? g->transform()->parent() : nullptr;
    return p ? p->gameObject() : nullptr;
}

// Nearest ancestor shared by both, where an object counts as its own ancestor. Null when either is
// null or they are in separate trees.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = ParentOf(x))
        for (GameObject* y = b; y; y = ParentOf(y))
            if (x == y) return x;
    return nullptr;
}

}  // namespace

struct EventSystem::Pointers {
    struct State {
        explicit State(EventSystem* es) : data(es) {}
        PointerEventData data;
        bool down = false;
        // Kept after the release, unlike data.pointerPress, so the next press can be recognised as
        // a repeat.
        Ref<GameObject> lastPress;
        // Objects that got an enter and are still owed an exit.
        std::vector<Ref<GameObject>> hovered;
    };

    explicit Pointers(EventSystem* owner) : es(owner) {}

    EventSystem* es;
    std::map<int, State> states;
    bool processing = false;
    // Set by OnDisable while processing is true. Clearing the map at that point would destroy the
    // State that the running Step still refers to.
    bool clearWhenDone = false;
    // Stays true once the mouse has moved or a button was held. Until then pointer 0 exists only
    // while a touch provides it.
    bool mouseSeen = false;
    Vector2 lastMouse;

    State& Get(int id, Vector2 pos) {
        auto it = states.find(id);
        if (it == states.end()) {
            it = states.emplace(id, State(es)).first;
            it->second.data.pointerId = id;
            // Starting at the current position makes the first delta zero instead of a jump from
            // the origin.
            it->second.data.position = pos;
        }
        return it->second;
    }

    RaycastResult TopHit(Vector2 pos) const {
        std::vector<RaycastResult> hits;
        detail::UiSystem::Get().Raycast(pos, hits);
        return hits.empty() ? RaycastResult{} : hits.front();
    }

    // Sends exits from the old object upwards and enters from the new one upwards, both stopping
    // below their common ancestor. Moving from button A to button B in one panel exits A and
    // enters B, and the panel hears nothing.
    void EnterExit(State& s, GameObject* now) {
        PointerEventData& d = s.data;
        GameObject* before = d.pointerEnter.get();
        // With nothing on one side there is no common ancestor to stop at, so everything in
        // hovered gets its exit. This also covers an old target that has since been destroyed.
        if (!now || !before) {
            auto hovered = std::move(s.hovered);
            s.hovered.clear();
            for (auto& h : hovered)
                ExecuteEvents::Execute(h.get(), d, &IPointerExitHandler::OnPointerExit);
            d.pointerEnter = nullptr;
            if (!now) return;
            before = nullptr;
        }
        if (before == now) return;
        GameObject* common = CommonRoot(before, now);
        for (GameObject* t = before; t && t != common; t = ParentOf(t)) {
            ExecuteEvents::Execute(t, d, &IPointerExitHandler::OnPointerExit);
            std::erase_if(s.hovered, [t](const Ref<GameObject>& r) { return r.get() == t; });
        }
        d.pointerEnter = now;
        // The chain is collected before any handler runs, so a handler that moves objects in the
        // tree does not change who is entered.
        std::vector<GameObject*> entering;
        for (GameObject* t = now; t && t != common; t = ParentOf(t))
            entering.push_back(t);
        for (GameObject* t : entering) {
            s.hovered.emplace_back(t);
            ExecuteEvents::Execute(t, d, &IPointerEnterHandler::OnPointerEnter);
        }
    }

    void Press(State& s, GameObject* current) {
        PointerEventData& d = s.data;
        d.eligibleForClick = true;
        d.delta = {};
        d.dragging = false;
        d.useDragThreshold = true;
        d.pressPosition = d.position;
        d.pointerPressRaycast = d.pointerCurrentRaycast;
        EnterExit(s, current);
        GameObject* pressed =
            ExecuteEvents::ExecuteHierarchy(current, d, &IPointerDownHandler::OnPointerDown);
        // An element that only handles clicks must still count as pressed, or Release would have
        // nothing to compare its click handler with.
        if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        float now = Time::unscaledTime();
        // Each press is timed against the one before it. Presses on one object at 1.0 s and 1.2 s
        // count 1 and 2, and another at 1.6 s starts again at 1 because 0.4 s is too long.
        // Unscaled time keeps this independent of the time scale.
        if (pressed && s.lastPress.get() == pressed && now - d.clickTime < kDoubleClickSeconds)
            ++d.clickCount;
        else
            d.clickCount = 1;
        d.clickTime = now;
        s.lastPress = pressed;
        d.pointerPress = pressed;
        d.rawPointerPress = current;
        // Chosen at the press and kept until release, so the drag stays with this object wherever
        // the pointer goes.
        d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
        if (d.pointerDrag)
            ExecuteEvents::Execute(d.pointerDrag.get(), d,
                                   &IInitializePotentialDragHandler::OnInitializePotentialDrag);
        // A press that finds no handler passes null and so clears the selection.
        es->SetSelectedGameObject(pressed);
        s.down = true;
    }

    void Drag(State& s) {
        PointerEventData& d = s.data;
        if (!d.pointerDrag || !d.IsPointerMoving()) return;
        if (!d.dragging) {
            float threshold = float(es->pixelDragThreshold());
            // Compares squares to avoid a root. With the default threshold of 10, a move of (6, 8)
            // gives 100 >= 100 and starts the drag.
            bool far = (d.pressPosition - d.position).sqrMagnitude() >= threshold * threshold;
            if (d.useDragThreshold && !far) return;
            ExecuteEvents::Execute(d.pointerDrag.get(), d, &IBeginDragHandler::OnBeginDrag);
            d.dragging = true;
        }
        // An object that handles both the press and the drag keeps its press and can still be
        // clicked on release. After a handover pointerPress is null, so on later frames this block
        // sends nothing.
        if (d.pointerPress != d.pointerDrag) {
            // The drag belongs to someone else (a scroll view): the press ends without a click.
            ExecuteEvents::Execute(d.pointerPress.get(), d, &IPointerUpHandler::OnPointerUp);
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
            d.rawPointerPress = nullptr;
        }
        ExecuteEvents::Execute(d.pointerDrag.get(), d, &IDragHandler::OnDrag);
    }

    // The order is up, then click or drop, then end drag, so a drop target is told while the drag
    // data is still set. A null current rules out both click and drop.
    void Release(State& s, GameObject* current) {
        PointerEventData& d = s.data;
        ExecuteEvents::Execute(d.pointerPress.get(), d, &IPointerUpHandler::OnPointerUp);
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        // The click handler is looked up again from what is under the pointer now, so pressing a
        // button's label and releasing on its background is still a click on the button.
        if (d.pointerPress && d.pointerPress.get() == clickHandler && d.eligibleForClick)
            ExecuteEvents::Execute(d.pointerPress.get(), d, &IPointerClickHandler::OnPointerClick);
        else if (d.pointerDrag && d.dragging)
            ExecuteEvents::ExecuteHierarchy(current, d, &IDropHandler::OnDrop);
        if (d.pointerDrag && d.dragging)
            ExecuteEvents::Execute(d.pointerDrag.get(), d, &IEndDragHandler::OnEndDrag);
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
        d.dragging = false;
        d.pointerDrag = nullptr;
        s.down = false;
    }

    void Step(State& s, Vector2 pos, bool pressed, bool released) {
        PointerEventData& d = s.data;
        d.delta = pressed ? Vector2() : pos - d.position;
        d.position = pos;
        // Hit-tested before any event goes out, so all handlers of this step see the same raycast.
        d.pointerCurrentRaycast = TopHit(pos);
        GameObject* current = d.pointerCurrentRaycast.gameObject;
        if (pressed) {
            if (s.down) Release(s, current);  // a press we never saw end
            Press(s, current);
        } else if (s.down) {
            EnterExit(s, current);
            Drag(s);
        } else {
            EnterExit(s, current);
        }
        if (released && s.down) Release(s, current);
    }

    // Ends a pointer tidily: a held one gets its up and end drag but no click, then everything
    // hovered gets its exit.
    void Forget(int id) {
        auto it = states.find(id);
        if (it == states.end()) return;
        if (it->second.down) Release(it->second, nullptr);
        EnterExit(it->second, nullptr);
        states.erase(id);
    }

    void Process() {
        Vector2 mouse = Input::mousePosition().xy();
        if (mouse != lastMouse || Input::GetMouseButton(0) || Input::GetMouseButton(1))
            mouseSeen = true;
        lastMouse = mouse;
        std::vector<int> seen;
        bool touch0 = false;
        std::vector<Touch> touches = Input::touches();
        for (const Touch& t : touches) {
            seen.push_back(t.fingerId);
            touch0 = touch0 || t.fingerId == 0;
            bool pressed = t.phase == TouchPhase::Began;
            bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            State& s = Get(t.fingerId, t.position);
            Step(s, t.position, pressed, released);
            // The mouse keeps hovering after its button is let go; a finger is gone.
            if (released && !(t.fingerId == 0 && mouseSeen)) Forget(t.fingerId);
        }
        // Ids are gathered first because Forget erases from the map being walked.
        std::vector<int> gone;
        for (auto& [id, s] : states)
            if (std::find(seen.begin(), seen.end(), id) == seen.end() && !(id == 0 && mouseSeen))
                gone.push_back(id);
        for (int id : gone)
            Forget(id);
        // While a touch has id 0 it owns that State, so the mouse is stepped only in frames
        // without one.
        if (!touch0 && mouseSeen) {
            State& s = Get(0, mouse);
            // Still down though no touch 0 was reported: the press is ended with no target, so it
            // cannot become a click.
            if (s.down) Release(s, nullptr);
            Step(s, mouse, false, false);
            Vector2 scroll = Input::mouseScrollDelta();
            if (scroll.sqrMagnitude() > 0.0f) {
                s.data.scrollDelta = scroll;
                ExecuteEvents::ExecuteHierarchy(s.data.pointerCurrentRaycast.gameObject, s.data,
                                                &IScrollHandler::OnScroll);
                // Reset so that later events of this pointer do not carry an old scroll amount.
                s.data.scrollDelta = {};
            }
        }
    }
};

EventSystem::EventSystem() : pointers_(std::make_unique<Pointers>(this)) {}

// Defined here because unique_ptr needs the complete Pointers type to delete it.
EventSystem::~EventSystem() = default;

EventSystem* EventSystem::current() {
    return detail::UiSystem::Get().EnsureEventSystem();
}

void EventSystem::OnEnable() {
    detail::UiSystem::Get().AddEventSystem(this);
}

// Dropping the states sends no exit or up events. Find is used because the UI may already be gone
// during teardown.
void EventSystem::OnDisable() {
    if (auto* ui = detail::UiSystem::Find()) ui->RemoveEventSystem(this);
    // A handler may switch the system off while it is sending events.
    if (pointers_->processing)
        pointers_->clearWhenDone = true;
    else
        pointers_->states.clear();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_->states.find(pointerId);
    return it != pointers_->states.end() && it->second.data.pointerEnter;
}

void EventSystem::RaycastAll(const PointerEventData& data,
                             std::vector<RaycastResult>& results) const {
    // UiSystem::Raycast appends, so old results have to go first.
    results.clear();
    detail::UiSystem::Get().Raycast(data.position, results);
}

// The pointer refers into the state map and is valid only until that pointer is forgotten or the
// states are cleared.
const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_->states.find(pointerId);
    return it == pointers_->states.end() ? nullptr : &it->second.data;
}

void EventSystem::Process() {
    Pointers& p = *pointers_;
    p.processing = true;
    p.Process();
    p.processing = false;
    if (p.clearWhenDone) {
        p.clearWhenDone = false;
        p.states.clear();
    }
}

}  // namespace engine
