/*
 * Keeps a toggle's state, its check mark and its group in step. User clicks and setIsOn go through
 * Set, which may refuse a change, then updates the group, the graphic and the listeners in that
 * order. A group holds plain pointers to its toggles, which enter on enable or setGroup and leave
 * on disable or a change of group.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/ui/graphic.h"

namespace engine {

namespace {
constexpr float kFadeSeconds = 0.1f;
}

void Toggle::setGraphic(Graphic* g) {
    graphic_ = g;
    ShowGraphic(true);
}

void Toggle::setGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    group_ = g;
    // An inactive toggle only remembers the group; OnEnable registers it later.
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.get();
    bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    if (grouped && !on && !g->allowSwitchOff()) {
        // The last one on stays on.
        bool another = false;
        for (Toggle* t : g->toggles())
            another = another || (t != this && t->isOn_);
        if (!another) return;
    }
    // Stored before any callback runs, so listeners already see the new state. The other toggles
    // in the group report false before this one reports true.
    isOn_ = on;
    if (grouped && on) g->NotifyToggleOn(this, notify);
    ShowGraphic(toggleTransition_ == ToggleTransition::None);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic(bool instant) {
    if (Graphic* g = graphic_.get())
        g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : kFadeSeconds, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (!IsActive() || !IsInteractable()) return;
    setIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) {
        g->RegisterToggle(this);
        if (isOn_ && g->isActiveAndEnabled()) g->NotifyToggleOn(this);
    }
    ShowGraphic(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_)
        if (t->isOn()) out.push_back(t);
    return out;
}

// Set refuses to turn off the last toggle that is on, so the permission is lifted for the loop and
// then restored.
void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff_;
    allowSwitchOff_ = true;
    // Iterates over a copy because callbacks may register or unregister toggles.
    for (Toggle* t : std::vector<Toggle*>(toggles_))
        t->Set(false, sendCallback);
    allowSwitchOff_ = old;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    for (Toggle* t : std::vector<Toggle*>(toggles_))
        if (t != toggle && t->isOn_) {
            // Writes the state directly, bypassing Set and its rule about the last toggle.
            t->isOn_ = false;
            t->ShowGraphic(t->toggleTransition_ == Toggle::ToggleTransition::None);
            if (sendCallback) t->onValueChanged.Invoke(false);
        }
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff_ || AnyTogglesOn() || toggles_.empty()) return;
    // The first toggle in order of registration wins, and its listeners are told.
    toggles_.front()->setIsOn(true);
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    // Both setGroup and OnEnable can register the same toggle, so duplicates are ignored.
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase(toggles_, t);
}

}  // namespace engine
