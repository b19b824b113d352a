/*
 * Steps the control type with two buttons and keeps it in the player record, or in local_ when
 * there is no data manager. Both buttons go through setControlType, which stores the type and then
 * calls Show, so the buttons, pictures and text follow the stored value.
 */
#include "game/race/control_manager.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/data_manager.h"
#include "game/ui/localized_text.h"

namespace flipline {

DataManager* ControlManager::Data() const {
    return dataManager ? dataManager : DataManager::Instance();
}

ControlType ControlManager::controlType() const {
    DataManager* d = Data();
    return d ? d->gameData().controlType : local_;
}

void ControlManager::setControlType(ControlType type) {
    // Prev at the first type lands one below Button; it is raised back here and then dropped as
    // unchanged.
    if (static_cast<int>(type) < static_cast<int>(ControlType::Button)) type = ControlType::Button;
    if (type == controlType()) return;
    if (DataManager* d = Data())
        d->gameData().controlType = type;
    else
        local_ = type;
    Show(type);
}

void ControlManager::Start() {
    if (engine::Button* b = btnPrev.get()) b->onClick.SetListener([this] { PreFunc(); });
    if (engine::Button* b = btnNext.get()) b->onClick.SetListener([this] { NextFunc(); });
}

void ControlManager::OnEnable() {
    // The type is read again at each enable, so a change made elsewhere in the record shows up.
    Show(controlType());
}

void ControlManager::NextFunc() {
    setControlType(static_cast<ControlType>(static_cast<int>(controlType()) + 1));
}

void ControlManager::PreFunc() {
    setControlType(static_cast<ControlType>(static_cast<int>(controlType()) - 1));
}

void ControlManager::Show(ControlType type) {
    int t = static_cast<int>(type);
    if (engine::Button* b = btnPrev.get())
        b->setInteractable(t > static_cast<int>(ControlType::Button));
    if (engine::Button* b = btnNext.get()) b->setInteractable(type == ControlType::Button);
    // Entry 0 belongs to Button and entry 1 to any other type; further entries stay hidden.
    for (size_t i = 0; i < listOptision.size(); ++i)
        if (engine::GameObject* g = listOptision[i].get())
            g->SetActive(i == (type == ControlType::Button ? 0u : 1u));
    Localize(description.get(), type == ControlType::Tilt ? "( Tilt )" : "( Button )");
}

}  // namespace flipline
