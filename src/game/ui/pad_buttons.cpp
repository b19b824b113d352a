/*
 * Turns the pad's A and B into presses of on-screen buttons. PadButtonPresser picks the list for
 * the button, PressOnAPanel goes through the panels that are up, and ReachableButton chooses the
 * first button a tap could reach.
 */
#include "game/ui/pad_buttons.h"

#include "engine/game_object.h"
#include "engine/input/gamepad.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/popup_base.h"
#include "game/ui/ui_reach.h"

namespace flipline {

namespace {

using Choices = std::vector<engine::Ref<engine::Button>> PadButtons::*;

// Stops after one press, so a press cannot act on two panels. The member pointer lets A and B
// share the search.
void PressOnAPanel(Choices choices) {
    for (PadButtons* panel : engine::FindObjectsOfType<PadButtons>()) {
        if (!panel->up()) continue;
        if (engine::Button* b = ReachableButton(panel->*choices)) {
            b->Press();
            return;
        }
    }
}

}  // namespace

PadButtons& PadButtons::On(engine::GameObject& panel) {
    if (auto* pad = panel.GetComponent<PadButtons>()) return *pad;
    return *panel.AddComponent<PadButtons>();
}

bool PadButtons::up() const {
    if (!isActiveAndEnabled()) return false;
    const PopupBase* popup = GetComponent<PopupBase>();
    // A panel without a PopupBase has no entry to wait for.
    return !popup || popup->entered();
}

engine::Button* ReachableButton(const std::vector<engine::Ref<engine::Button>>& choices) {
    for (const engine::Ref<engine::Button>& ref : choices) {
        engine::Button* b = ref.get();
        if (!b || !b->gameObject()->activeInHierarchy() || !b->IsInteractable()) continue;
        auto* rt = dynamic_cast<engine::RectTransform*>(b->transform());
        if (!rt) continue;
        // Brings the layout up to date, so the centre tested is where the button stands now.
        engine::Canvas::ForceUpdateCanvases();
        if (TouchWouldReach(b->gameObject(), engine::RectTransformUtility::ScreenCenter(rt)))
            return b;
    }
    return nullptr;
}

void PadButtonPresser::Update() {
    using engine::Gamepad;
    using engine::GamepadButton;
    if (Gamepad::GetButtonDown(GamepadButton::A)) PressOnAPanel(&PadButtons::primary);
    if (Gamepad::GetButtonDown(GamepadButton::B)) PressOnAPanel(&PadButtons::secondary);
}

}  // namespace flipline
