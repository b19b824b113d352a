/*
 * Builds tweens that read and write one property of a UI component. Each function hands Bind a
 * getter and a setter, and Bind wraps them in a weak handle and attaches target and link. The
 * setters go through the component's own methods rather than touching its fields.
 */
#include "engine/ui/ui_tweens.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Getter and setter see the component through a weak handle: a component destroyed on its own
// (its object living on) leaves the tween harmless.
template <class C, class T, class Get, class Set>
TweenRef Bind(C* c, T to, float duration, Get get, Set set) {
    // A null component yields an empty TweenRef instead of a tween.
    if (!c) return {};
    Ref<C> ref(c);
    TweenRef t = DOTween::To<T>(
        [ref, get]() -> T {
            C* x = ref.get();
            // Once the component is gone the getter still has to return something, so it gives a
            // default value and the setter does nothing.
            return x ? get(*x) : T{};
        },
        [ref, set](T v) {
            if (C* x = ref.get()) set(*x, v);
        },
        to, duration);
    return t.SetTarget(c).SetLink(c->gameObject());
}

// Rounds to whole canvas units, halves away from zero: 2.5 becomes 3 and -2.5 becomes -3. Only the
// value written is rounded, not the one the tween computes.
Vector2 Snap(Vector2 v, bool on) {
    return on ? Vector2(std::round(v.x), std::round(v.y)) : v;
}

}  // namespace

TweenRef DOFade(CanvasGroup* group, float to, float duration) {
    return Bind(
        group, to, duration, [](CanvasGroup& g) { return g.alpha(); },
        [](CanvasGroup& g, float v) { g.setAlpha(v); });
}

// Takes the colour anew at each step and replaces just its alpha, so a red, green or blue changed
// meanwhile is kept.
TweenRef DOFade(Graphic* graphic, float to, float duration) {
    return Bind(
        graphic, to, duration, [](Graphic& g) { return g.color().a; },
        [](Graphic& g, float v) { g.setColor(g.color().WithAlpha(v)); });
}

// Writes alpha as well, so it competes with a DOFade running on the same graphic.
TweenRef DOColor(Graphic* graphic, Color to, float duration) {
    return Bind(
        graphic, to, duration, [](Graphic& g) { return g.color(); },
        [](Graphic& g, Color v) { g.setColor(v); });
}

TweenRef DOAnchorPos(RectTransform* rt, Vector2 to, float duration, bool snapping) {
    return Bind(
        rt, to, duration, [](RectTransform& r) { return r.anchoredPosition(); },
        [snapping](RectTransform& r, Vector2 v) { r.setAnchoredPosition(Snap(v, snapping)); });
}

// Reads y again at each step, so this can run alongside DOAnchorPosY on the same rectangle;
// DOAnchorPos writes both axes and would compete with either.
TweenRef DOAnchorPosX(RectTransform* rt, float to, float duration, bool snapping) {
    return Bind(
        rt, to, duration, [](RectTransform& r) { return r.anchoredPosition().x; },
        [snapping](RectTransform& r, float v) {
            r.setAnchoredPosition({snapping ? std::round(v) : v, r.anchoredPosition().y});
        });
}

TweenRef DOAnchorPosY(RectTransform* rt, float to, float duration, bool snapping) {
    return Bind(
        rt, to, duration, [](RectTransform& r) { return r.anchoredPosition().y; },
        [snapping](RectTransform& r, float v) {
            r.setAnchoredPosition({r.anchoredPosition().x, snapping ? std::round(v) : v});
        });
}

TweenRef DOSizeDelta(RectTransform* rt, Vector2 to, float duration, bool snapping) {
    return Bind(
        rt, to, duration, [](RectTransform& r) { return r.sizeDelta(); },
        [snapping](RectTransform& r, Vector2 v) { r.setSizeDelta(Snap(v, snapping)); });
}

TweenRef DOFillAmount(Image* image, float to, float duration) {
    return Bind(
        image, to, duration, [](Image& i) { return i.fillAmount(); },
        [](Image& i, float v) { i.setFillAmount(v); });
}

}  // namespace engine
