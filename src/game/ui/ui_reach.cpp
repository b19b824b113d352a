/*
 * Finds what a touch would hit first and relates it to a given object through the hierarchy.
 */
#include "game/ui/ui_reach.h"

#include <vector>

#include "engine/game_object.h"
#include "engine/ui/event_system.h"

namespace flipline {

engine::GameObject* TopTouchTarget(engine::Vector2 point) {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return nullptr;
    engine::PointerEventData data(events);
    data.position = point;
    std::vector<engine::RaycastResult> hits;
    events->RaycastAll(data, hits);
    // Taking the front relies on RaycastAll putting the topmost hit first.
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool TouchWouldReach(const engine::GameObject* object, engine::Vector2 point) {
    engine::GameObject* top = TopTouchTarget(point);
    if (!top || !object) return false;
    // Either direction counts: a label lying on a button still reaches the button.
    return top->transform()->IsChildOf(object->transform()) ||
           object->transform()->IsChildOf(top->transform());
}

}  // namespace flipline
