#pragma once
// Internal: visits the graphics of a canvas in drawing order (tree order, parents first) with
// what the groups and masks above each one say.
#include <algorithm>

#include "engine/game_object.h"
#include "engine/math/rect.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"

namespace engine::detail {

struct WalkState {
    float alpha = 1.0f;
    bool raycasts = true;  // no group above turns raycasts off
    bool clipped = false;
    Rect clip;  // screen pixels
};

inline Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

template <class Fn>
void WalkNode(RectTransform* rt, WalkState state, Fn& fn) {
    GameObject* go = rt->gameObject();
    if (!go || !go->activeSelf()) return;
    Graphic* graphic = nullptr;
    for (auto& c : go->components()) {
        Component* comp = c.get();
        if (auto* g = dynamic_cast<CanvasGroup*>(comp)) {
            if (!g->enabled()) continue;
            if (g->ignoreParentGroups()) {
                state.alpha = g->alpha();
                state.raycasts = g->blocksRaycasts();
            } else {
                state.alpha *= g->alpha();
                state.raycasts = state.raycasts && g->blocksRaycasts();
            }
        } else if (auto* m = dynamic_cast<RectMask2D*>(comp)) {
            if (!m->enabled()) continue;
            Rect r = m->clipRect();
            state.clip = state.clipped ? Intersect(state.clip, r) : r;
            state.clipped = true;
        } else if (auto* gr = dynamic_cast<Graphic*>(comp)) {
            if (!graphic && gr->enabled()) graphic = gr;
        }
    }
    if (graphic) fn(graphic, state);
    for (Transform* child : rt->children())
        if (auto* c = dynamic_cast<RectTransform*>(child)) WalkNode(c, state, fn);
}

// Starts with the groups above the root (a canvas under a faded group is faded too).
template <class Fn>
void WalkCanvas(RectTransform* root, Fn&& fn) {
    if (!root || !root->gameObject() || !root->gameObject()->activeInHierarchy()) return;
    WalkState state;
    if (Transform* p = root->parent()) {
        state.alpha = CanvasGroup::EffectiveAlpha(p->gameObject());
        state.raycasts = CanvasGroup::AllowsRaycasts(p->gameObject());
    }
    WalkNode(root, state, fn);
}

}  // namespace engine::detail
