/*
 * Runs a layout pass over a subtree at once, or marks layout dirty for later. For each axis,
 * Calculate climbs from the leaves so that parents can total their children, then Control descends
 * so that children are sized inside a settled parent. Inactive objects end the recursion in both
 * walks.
 */
#include "engine/ui/layout_rebuilder.h"

#include <vector>

#include "engine/game_object.h"
#include "engine/ui/detail/ui_system.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Components that are not Behaviours have no enabled state and count as live.
bool Live(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    return !b || b->isActiveAndEnabled();
}

// Returns a new vector, so the recursive walks do not iterate the transform's own child list while
// layout code runs.
std::vector<RectTransform*> ChildRects(RectTransform* rt) {
    std::vector<RectTransform*> out;
    for (Transform* t : rt->children())
        if (auto* c = dynamic_cast<RectTransform*>(t)) out.push_back(c);
    return out;
}

void Calculate(RectTransform* rt, int axis) {
    GameObject* go = rt->gameObject();
    if (!go->activeInHierarchy()) return;
    for (RectTransform* c : ChildRects(rt))
        Calculate(c, axis);
    for (auto& c : go->components())
        if (auto* e = dynamic_cast<ILayoutElement*>(c.get()); e && Live(c.get())) {
            if (axis == 0)
                e->CalculateLayoutInputHorizontal();
            else
                e->CalculateLayoutInputVertical();
        }
}

void Control(RectTransform* rt, int axis) {
    GameObject* go = rt->gameObject();
    if (!go->activeInHierarchy()) return;
    std::vector<ILayoutController*> self, others;
    for (auto& c : go->components())
        if (auto* l = dynamic_cast<ILayoutController*>(c.get()); l && Live(c.get())) {
            if (dynamic_cast<ILayoutSelfController*>(l))
                self.push_back(l);
            else
                others.push_back(l);
        }
    // Collected in two lists so that component order does not matter: a group reads its
    // rectangle's size, which a self controller on the same object may change.
    for (auto* list : {&self, &others})
        for (ILayoutController* l : *list) {
            if (axis == 0)
                l->SetLayoutHorizontal();
            else
                l->SetLayoutVertical();
        }
    for (RectTransform* c : ChildRects(rt))
        Control(c, axis);
}

}  // namespace

// The argument is ignored: the dirty mark covers layout as a whole, not one subtree.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform*) {
    if (auto* ui = detail::UiSystem::Find()) ui->MarkLayoutDirty();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root || !root->gameObject()) return;
    for (int axis = 0; axis < 2; ++axis) {
        Calculate(root, axis);
        Control(root, axis);
    }
}

}  // namespace engine
