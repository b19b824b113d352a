/*
 * Settles one size per axis from the layout elements on an object. Property does the choosing, and
 * the public getters only select which value it asks for. Nothing is calculated or cached here, so
 * results are as current as the last input pass of those elements.
 */
#include "engine/ui/layout_utility.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

template <class Get>
float Property(const RectTransform* rt, Get get) {
    if (!rt || !rt->gameObject()) return 0.0f;
    float value = 0.0f;
    int best = -1000000;
    bool found = false;
    for (auto& c : rt->gameObject()->components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
        float v = get(*e);
        // Skipped before the priority is read, so a high-priority element without an opinion does
        // not hide lower ones.
        if (v < 0.0f) continue;
        int p = e->layoutPriority();
        // Values 80 and 120 at priority 0 give 120; a further 50 at priority 1 replaces it, though
        // smaller. The found flag lets the first opinion in whatever its priority.
        if (!found || p > best) {
            value = v;
            best = p;
            found = true;
        } else if (p == best) {
            value = std::max(value, v);
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) {
    return axis == 0 ? Property(rt, [](const ILayoutElement& e) { return e.minWidth(); })
                     : Property(rt, [](const ILayoutElement& e) { return e.minHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
    float pref = axis == 0
                     ? Property(rt, [](const ILayoutElement& e) { return e.preferredWidth(); })
                     : Property(rt, [](const ILayoutElement& e) { return e.preferredHeight(); });
    // Minimum and preferred may come from different components, so they can conflict: minimum 60
    // with preferred 40 yields 60.
    return std::max(GetMinSize(rt, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) {
    return axis == 0 ? Property(rt, [](const ILayoutElement& e) { return e.flexibleWidth(); })
                     : Property(rt, [](const ILayoutElement& e) { return e.flexibleHeight(); });
}

// One active ignorer that says yes is enough. A null rectangle, or one without an object, also
// counts as ignored.
bool LayoutUtility::IgnoresLayout(const RectTransform* rt) {
    if (!rt || !rt->gameObject()) return true;
    for (auto& c : rt->gameObject()->components())
        if (auto* i = dynamic_cast<ILayoutIgnorer*>(c.get())) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if ((!b || b->isActiveAndEnabled()) && i->ignoreLayout()) return true;
        }
    return false;
}

}  // namespace engine
