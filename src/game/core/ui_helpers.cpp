/*
 * Answers questions about pointer, camera and canvas positions, and scrolls a list to one of its
 * items. The main camera and the last pointer query live in one CanvasHelperState, held as a
 * service of the current Runtime and not in a static. The position helpers get their camera
 * through Camera(), and BringChildIntoView moves the content either by a tween or in one step,
 * with ClampScroll keeping both ways in range.
 */
#include "game/core/ui_helpers.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/runtime.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace flipline {

namespace {

struct CanvasHelperState {
    engine::Ref<engine::Camera> camera;
    // Kept from the last isOverUI call.
    std::unique_ptr<engine::PointerEventData> lastPointer;
    std::vector<engine::RaycastResult> lastHits;
};

CanvasHelperState& State() {
    return engine::Runtime::Current().Service<CanvasHelperState>();
}

engine::Vector2 PointerPosition() {
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
    engine::Vector3 m = engine::Input::mousePosition();
    return {m.x, m.y};
}

void ClampScroll(engine::ScrollRect* scrollRect) {
    if (!scrollRect) return;
    // Writing the clamped value back pulls the content to the nearest end when it has been moved
    // past it.
    scrollRect->setHorizontalNormalizedPosition(
        std::clamp(scrollRect->horizontalNormalizedPosition(), 0.0f, 1.0f));
    scrollRect->setVerticalNormalizedPosition(
        std::clamp(scrollRect->verticalNormalizedPosition(), 0.0f, 1.0f));
}

}  // namespace

bool CanvasHelpers::isOverUI() {
    CanvasHelperState& s = State();
    engine::EventSystem* events = engine::EventSystem::current();
    s.lastPointer = std::make_unique<engine::PointerEventData>(events);
    s.lastPointer->position = PointerPosition();
    // Emptied before the raycast, so that without an event system the answer is false and not that
    // of the previous call.
    s.lastHits = {};
    if (events) events->RaycastAll(*s.lastPointer, s.lastHits);
    return !s.lastHits.empty();
}

engine::Camera* CanvasHelpers::Camera() {
    CanvasHelperState& s = State();
    // The reference turns empty once the camera is destroyed, which makes the next call look up
    // the new one.
    if (!s.camera) s.camera = engine::Camera::main();
    return s.camera.get();
}

engine::Vector3 CanvasHelpers::GetWoldPositionOfCanvasElement(const engine::RectTransform* elment) {
    engine::Camera* camera = Camera();
    if (!elment || !camera) return {};
    return camera->ScreenToWorldPoint(elment->position());
}

engine::Vector2 CanvasHelpers::WorldToCanvas(const engine::RectTransform* canvas,
                                             engine::Vector3 world_position,
                                             engine::Camera* camera) {
    if (!camera) camera = Camera();
    if (!canvas || !camera) return {};
    engine::Vector3 v = camera->WorldToViewportPoint(world_position);
    engine::Vector2 size = canvas->rect().size();
    // Viewport coordinates run from 0 to 1 from a corner, so half the size is taken off to measure
    // from the centre: on an 800 by 600 canvas (0.75, 0.5) gives (200, 0).
    return {v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f};
}

void CanvasHelpers::BringChildIntoView(engine::RectTransform* child,
                                       engine::RectTransform* contentPanel,
                                       engine::RectTransform* viewport,
                                       engine::ScrollRect* scrollRect, float duration) {
    if (!child || !contentPanel || !viewport) return;
    // Brings pending layout up to date first; the local positions read below could otherwise be
    // old.
    engine::Canvas::ForceUpdateCanvases();
    // The content moves against the child's offset: a viewport at -50 and a child at 400 give
    // -350. Only x changes for the list; y is kept.
    float x = -(viewport->localPosition().x + child->localPosition().x);
    engine::Vector3 target(x, contentPanel->localPosition().y, 0.0f);
    if (contentPanel->gameObject()->activeInHierarchy()) {
        // Ends an earlier move of the content, which would otherwise pull against this one.
        engine::DOKill(contentPanel);
        engine::Ref<engine::ScrollRect> scroll(scrollRect);
        // The target may lie past an end of the list, so the position is clamped after each step
        // of the move.
        engine::DOLocalMove(contentPanel, target, duration).OnUpdate([scroll] {
            ClampScroll(scroll.get());
        });
        return;
    }
    contentPanel->setLocalPosition(target);
    ClampScroll(scrollRect);
}

}  // namespace flipline
