#pragma once
// Sends an event to handler components: on one object, or up the tree to the first object that
// handles it. Only active, enabled components count.
//
//   ExecuteEvents::ExecuteHierarchy(go, data, &IPointerClickHandler::OnPointerClick);
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/event_handlers.h"

namespace engine::ExecuteEvents {

template <class Handler>
bool CanHandle(const GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    for (auto& c : go->components())
        if (dynamic_cast<Handler*>(c.get())) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (!b || b->isActiveAndEnabled()) return true;
        }
    return false;
}

// The first object from `go` up the tree that handles the event.
template <class Handler>
GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g;) {
        if (CanHandle<Handler>(g)) return g;
        Transform* p = g->transform()->parent();
        g = p ? p->gameObject() : nullptr;
    }
    return nullptr;
}

template <class Handler, class Data>
bool Execute(GameObject* go, Data& data, void (Handler::*fn)(Data&)) {
    if (!go || !go->activeInHierarchy()) return false;
    std::vector<Ref<Component>> targets;
    for (auto& c : go->components())
        if (dynamic_cast<Handler*>(c.get())) targets.emplace_back(c.get());
    bool any = false;
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (!c) continue;
        auto* b = dynamic_cast<Behaviour*>(c);
        if (b && !b->isActiveAndEnabled()) continue;
        (dynamic_cast<Handler*>(c)->*fn)(data);
        any = true;
    }
    return any;
}

// Returns the object that handled it, or null.
template <class Handler, class Data>
GameObject* ExecuteHierarchy(GameObject* go, Data& data, void (Handler::*fn)(Data&)) {
    GameObject* target = GetEventHandler<Handler>(go);
    if (!target) return nullptr;
    Ref<GameObject> keep(target);
    Execute(target, data, fn);
    return keep.get();
}

}  // namespace engine::ExecuteEvents
