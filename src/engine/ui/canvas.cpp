/*
 * Keeps a root canvas matched to the screen and converts screen points into its centred
 * coordinates. Enabling registers it with the UI system, lets an active scaler choose the factor,
 * then fits the rectangle. Later factor changes refit it at once, while nested canvases are never
 * fitted.
 */
#include "engine/ui/canvas.h"

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/detail/ui_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Canvas::setScaleFactor(float s) {
    // FitToScreen divides by the factor, so zero and negative values are ignored.
    if (s <= 0.0f || s == scaleFactor_) return;
    scaleFactor_ = s;
    if (isActiveAndEnabled() && isRootCanvas()) FitToScreen(Screen::width(), Screen::height());
}

bool Canvas::isRootCanvas() const {
    Transform* p = transform() ? transform()->parent() : nullptr;
    return !p || !p->gameObject()->GetComponentInParent<Canvas>(true);
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // Keeps walking after a match, so the outermost canvas wins.
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* c = p->gameObject()->GetComponent<Canvas>()) root = c;
    return const_cast<Canvas*>(root);
}

Vector2 Canvas::size() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->rect().size() : Vector2();
}

Vector2 Canvas::ViewportToCanvasPosition(Vector2 v) const {
    Vector2 s = size();
    // The centre maps to zero: on an 800 by 600 canvas, viewport (1, 0) becomes (400, -300).
    return {v.x * s.x - s.x * 0.5f, v.y * s.y - s.y * 0.5f};
}

Vector2 Canvas::ScreenToCanvasPosition(Vector2 p) const {
    float w = float(Screen::width()), h = float(Screen::height());
    return ViewportToCanvasPosition({w > 0 ? p.x / w : 0.0f, h > 0 ? p.y / h : 0.0f});
}

void Canvas::FitToScreen(int width, int height) {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) return;
    float s = scaleFactor_;
    // With both anchors at the bottom-left, the anchored position below is in screen pixels. At
    // 1920 by 1080 and scale 2 the size is 960 by 540, centred on (960, 540), which covers the
    // screen exactly.
    rt->SetAnchors(Vector2::zero(), Vector2::zero());
    rt->setPivot({0.5f, 0.5f});
    rt->setSizeDelta({float(width) / s, float(height) / s});
    rt->setAnchoredPosition({float(width) * 0.5f, float(height) * 0.5f});
    if (rt->localScale() != Vector3(s, s, 1.0f)) rt->setLocalScale({s, s, 1.0f});
    if (!(rt->localRotation() == Quaternion())) rt->setLocalRotation(Quaternion());
}

void Canvas::OnEnable() {
    detail::UiSystem::Get().AddCanvas(this);
    if (!rectTransform()) Debug::LogError("[UI] canvas '" + name() + "' needs a RectTransform");
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
        scaler->Apply();
    // Still needed after the scaler, since setScaleFactor returns early when the factor is
    // unchanged.
    FitToScreen(Screen::width(), Screen::height());
}

void Canvas::OnDisable() {
    if (auto* ui = detail::UiSystem::Find()) ui->RemoveCanvas(this);
}

void Canvas::ForceUpdateCanvases() {
    detail::UiSystem::Get().UpdateCanvases();
}

}  // namespace engine
