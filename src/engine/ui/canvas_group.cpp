/*
 * Combines the settings of the enabled groups on an object and its ancestors, walking upwards.
 * Alphas multiply and the flags are ANDed, so an object with no groups gets alpha 1 and true, as
 * does a null one.
 */
#include "engine/ui/canvas_group.h"

#include "engine/game_object.h"

namespace engine {

namespace {

// Calls fn for each enabled group from the object upwards until one ignores its parents.
template <class Fn>
void ForEachGroup(const GameObject* g, Fn&& fn) {
    for (const GameObject* o = g; o;) {
        bool stop = false;
        for (auto& c : o->components())
            if (auto* group = dynamic_cast<CanvasGroup*>(c.get()); group && group->enabled()) {
                fn(*group);
                // Only ends the climb after this object's components are done, so other groups on
                // the same object still count. A disabled group is skipped along with its ignore
                // flag.
                stop = stop || group->ignoreParentGroups();
            }
        if (stop) return;
        Transform* p = o->transform()->parent();
        o = p ? p->gameObject() : nullptr;
    }
}

}  // namespace

void CanvasGroup::setAlpha(float a) {
    alpha_ = Mathf::Clamp01(a);
}

float CanvasGroup::EffectiveAlpha(const GameObject* g) {
    float a = 1.0f;
    // Two nested groups at 0.5 give 0.25.
    ForEachGroup(g, [&](const CanvasGroup& c) { a *= c.alpha(); });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* g) {
    bool ok = true;
    ForEachGroup(g, [&](const CanvasGroup& c) { ok = ok && c.interactable(); });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* g) {
    bool ok = true;
    ForEachGroup(g, [&](const CanvasGroup& c) { ok = ok && c.blocksRaycasts(); });
    return ok;
}

}  // namespace engine
