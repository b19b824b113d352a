/*
 * Derives one visual state from an enabled flag, the canvas groups and two lists of pointer ids,
 * and tints a graphic to match. The pointer handlers edit the lists and call RefreshState, which
 * evaluates the state and calls DoStateTransition when it changed. Setters that alter the look
 * clear stateApplied_ first, which forces the transition to run even though the state is the same.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/detail/ui_system.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

// Keeps ids unique, so a repeated enter or press is undone by a single removal; RemoveId accepts
// an id that is not there.
void AddId(std::vector<int>& v, int id) {
    if (std::find(v.begin(), v.end(), id) == v.end()) v.push_back(id);
}

void RemoveId(std::vector<int>& v, int id) {
    std::erase(v, id);
}

}  // namespace

void Selectable::setInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    RefreshState();
}

void Selectable::setTransition(Transition t) {
    transition_ = t;
    stateApplied_ = false;
    RefreshState(true);
}

void Selectable::setColors(const ColorBlock& c) {
    colors_ = c;
    stateApplied_ = false;
    RefreshState(true);
}

void Selectable::setTargetGraphic(Graphic* g) {
    target_ = g;
    stateApplied_ = false;
    RefreshState(true);
}

bool Selectable::IsInteractable() const {
    return interactable_ && gameObject() && CanvasGroup::AllowsInteraction(gameObject());
}

// A pointer must be both held down and over the widget. If pointer 1 presses and slides off while
// pointer 2 hovers, down_ is {1} and inside_ is {2}: highlighted, not pressed. Sliding 1 back on
// presses it again.
bool Selectable::IsPressed() const {
    if (!IsActive() || !IsInteractable()) return false;
    for (int id : down_)
        if (std::find(inside_.begin(), inside_.end(), id) != inside_.end()) return true;
    return false;
}

bool Selectable::IsHighlighted() const {
    return IsActive() && IsInteractable() && !inside_.empty() && !IsPressed();
}

// The order sets the priority: disabled hides any pointer activity, and pressed wins over
// highlighted.
Selectable::SelectionState Selectable::EvaluateState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    if (!inside_.empty()) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) {
    // While inactive, changes are only stored; OnEnable applies them later.
    if (!gameObject() || !isActiveAndEnabled()) return;
    SelectionState s = EvaluateState();
    if (s == state_ && stateApplied_) return;
    // Recorded before the virtual call, so an override that reads currentSelectionState() sees the
    // new state.
    state_ = s;
    stateApplied_ = true;
    DoStateTransition(s, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition_ != Transition::ColorTint) return;
    Graphic* g = target_.get();
    if (!g) return;
    Color c = colors_.normalColor;
    switch (state) {
        case SelectionState::Highlighted:
            c = colors_.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors_.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors_.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors_.disabledColor;
            break;
        case SelectionState::Normal:
            break;
    }
    g->CrossFadeColor(c * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true,
                      true);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    AddId(down_, e.pointerId);
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    RemoveId(down_, e.pointerId);
    RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData& e) {
    AddId(inside_, e.pointerId);
    RefreshState();
}

void Selectable::OnPointerExit(PointerEventData& e) {
    RemoveId(inside_, e.pointerId);
    RefreshState();
}

void Selectable::Awake() {
    // A graphic assigned before Awake is kept.
    if (!target_) target_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    detail::UiSystem::Get().AddSelectable(this);
    stateApplied_ = false;
    RefreshState(true);
}

void Selectable::OnDisable() {
    if (auto* ui = detail::UiSystem::Find()) ui->RemoveSelectable(this);
    // Ids left in the lists would make the widget look pressed or hovered when it is enabled
    // again.
    down_.clear();
    inside_.clear();
    state_ = SelectionState::Normal;
    stateApplied_ = false;
    // The state was reset without RefreshState, so no transition runs; the normal tint is put back
    // here directly, without a fade.
    if (Graphic* g = target_.get(); g && transition_ == Transition::ColorTint)
        g->CrossFadeColor(colors_.normalColor * colors_.colorMultiplier, 0.0f, true, true);
}

}  // namespace engine
