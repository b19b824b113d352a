#include "game/race/bc_ui_controller.h"

#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/selectable.h"

namespace flipline {

namespace {

// A pointer that is down: a touch (the mouse reports as touch 0 while its button is held).
bool Held(int pointerId) {
    for (const engine::Touch& t : engine::Input::touches())
        if (t.fingerId == pointerId && t.phase != engine::TouchPhase::Ended &&
            t.phase != engine::TouchPhase::Canceled)
            return true;
    return false;
}

}  // namespace

void BC_UIController::Awake() {
    button = GetComponent<engine::Selectable>();
    Show(false);
}

bool BC_UIController::Usable() const {
    engine::Selectable* b = button.get();
    return !b || b->IsInteractable();
}

void BC_UIController::Show(bool pressed) {
    if (engine::GameObject* g = ImgPress.get()) g->SetActive(pressed);
    if (engine::GameObject* g = ImgRelease.get()) g->SetActive(!pressed);
}

void BC_UIController::OnPress(bool isPressed) {
    pressing = isPressed;
    Show(isPressed || lit_);
}

void BC_UIController::SetLit(bool lit) {
    if (lit == lit_) return;
    lit_ = lit;
    Show(pressing || lit_);
}

void BC_UIController::OnPointerDown(engine::PointerEventData&) {
    if (Usable()) OnPress(true);
}

void BC_UIController::OnPointerUp(engine::PointerEventData&) {
    if (Usable()) OnPress(false);
}

void BC_UIController::OnPointerEnter(engine::PointerEventData& e) {
    // A mouse that only hovers does not press; a finger (or a held mouse) that slides on does.
    if (Usable() && Held(e.pointerId)) OnPress(true);
}

void BC_UIController::OnPointerExit(engine::PointerEventData&) {
    if (Usable()) OnPress(false);
}

void BC_UIController::Update() {
    if (!Usable() && pressing) OnPress(false);
}

void BC_UIController::OnDisable() {
    OnPress(false);
}

}  // namespace flipline
