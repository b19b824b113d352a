/*
 * Moves a content rect within a view from three sources: pointer drags, wheel steps and a
 * per-frame pass that applies leftover velocity and pulls the content back in bounds.
 * CurrentBounds measures view and content in one space and OffsetFor turns the result into a
 * correction, on which the handlers and LateUpdate build. A drag stores its start points in
 * OnBeginDrag, OnDrag places the content relative to them, and LateUpdate meanwhile measures the
 * speed that carries on after release. NotifyIfMoved compares normalized positions before raising
 * the change event.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/time.h"
#include "engine/ui/detail/smooth_damp.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Lets the per-axis loops treat x (axis 0) and y alike; this overload returns a reference so the
// component can be written.
float& Along(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Along(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Resistance of an elastic pull: the further past the edge, the less it moves.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // Keeps the sign of over and approaches viewSize without reaching it: in a 100 wide view, a
    // pull 50 past the edge gives (1 - 1 / 1.275) * 100, about 21.6.
    return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(over);
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return rectTransform();
}

ScrollRect::Bounds ScrollRect::CurrentBounds() const {
    Bounds b;
    RectTransform* view = viewport();
    RectTransform* content = content_.get();
    if (!view) return b;
    b.view = view->rect();
    if (!content) return b;
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    // Taking the extremes of the four corners gives an upright box even when the content is
    // rotated relative to the view.
    for (Vector3 c : corners) {
        Vector3 p = view->InverseTransformPoint(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    b.content = Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
    return b;
}

Vector2 ScrollRect::OffsetFor(const Bounds& b, Vector2 delta) const {
    Vector2 offset;
    if (movement_ == MovementType::Unrestricted || !content_) return offset;
    Vector2 pivot = content_->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal_ : vertical_)) continue;
        float cmin = Along(b.content.min(), axis) + Along(delta, axis);
        float cmax = Along(b.content.max(), axis) + Along(delta, axis);
        float vmin = Along(b.view.min(), axis), vmax = Along(b.view.max(), axis);
        float excess = (vmax - vmin) - (cmax - cmin);
        // The content counts as widened to the view's size: 60 in a view of 100 leaves 40 excess,
        // which pivot 0 adds after it and pivot 0.5 splits into 20 and 20.
        if (excess > 0.0f) {
            // Content smaller than the view stays where its pivot puts it.
            cmin -= excess * Along(pivot, axis);
            cmax += excess * (1.0f - Along(pivot, axis));
        }
        // A negative toMin is a gap before the content, a positive toMax a gap after it. With a
        // view from 0 to 100 and content from -150 to 50, toMin is 150 and toMax 50, so the
        // correction is +50.
        float toMin = vmin - cmin, toMax = vmax - cmax;
        if (toMin < -0.001f)
            Along(offset, axis) = toMin;
        else if (toMax > 0.001f)
            Along(offset, axis) = toMax;
    }
    return offset;
}

// A switched-off axis keeps its present coordinate, so callers may pass both components without
// checking the flags.
void ScrollRect::SetContentPosition(Vector2 pos) {
    RectTransform* content = content_.get();
    if (!content) return;
    Vector2 now = content->anchoredPosition();
    if (!horizontal_) pos.x = now.x;
    if (!vertical_) pos.y = now.y;
    content->setAnchoredPosition(pos);
}

// The first call only records a baseline and raises no event; later calls raise one when the
// normalized position differs from the last recorded one.
void ScrollRect::NotifyIfMoved() {
    Vector2 n = normalizedPosition();
    if (notifiedOnce_ && n == lastNotified_) return;
    bool first = !notifiedOnce_;
    notifiedOnce_ = true;
    lastNotified_ = n;
    if (!first) onValueChanged.Invoke(n);
}

float ScrollRect::Normalized(int axis) const {
    Bounds b = CurrentBounds();
    float cmin = Along(b.content.min(), axis), csize = Along(b.content.size(), axis);
    float vmin = Along(b.view.min(), axis), vsize = Along(b.view.size(), axis);
    // Content that fits has no scroll range to divide by, so the answer is just 0 or 1, depending
    // on whether it starts before the view does.
    if (csize <= vsize + 0.001f) return vmin > cmin + 0.001f ? 1.0f : 0.0f;
    return (vmin - cmin) / (csize - vsize);
}

// The inverse of Normalized: for a view from 0 to 100 and content 200 long, 0.5 puts the content's
// minimum at 0 - 0.5 * 100 = -50. It bypasses SetContentPosition, so it also moves an axis that is
// switched off for dragging.
void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* content = content_.get();
    if (!content) return;
    Bounds b = CurrentBounds();
    float hidden = Along(b.content.size(), axis) - Along(b.view.size(), axis);
    if (hidden <= 0.0f) return;  // all of it is in view already
    float goalMin = Along(b.view.min(), axis) - value * hidden;
    Vector2 pos = content->anchoredPosition();
    float change = goalMin - Along(b.content.min(), axis);
    if (std::fabs(change) > 0.001f) {
        Along(pos, axis) += change;
        content->setAnchoredPosition(pos);
        // Leftover speed would carry the content away from the requested position.
        Along(velocity_, axis) = 0.0f;
    }
    NotifyIfMoved();
}

Vector2 ScrollRect::normalizedPosition() const {
    return {Normalized(0), Normalized(1)};
}
void ScrollRect::setNormalizedPosition(Vector2 v) {
    SetNormalized(v.x, 0);
    SetNormalized(v.y, 1);
}
float ScrollRect::horizontalNormalizedPosition() const {
    return Normalized(0);
}
void ScrollRect::setHorizontalNormalizedPosition(float v) {
    SetNormalized(v, 0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return Normalized(1);
}
void ScrollRect::setVerticalNormalizedPosition(float v) {
    SetNormalized(v, 1);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // A press stops coasting content at once, before any drag has begun.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActive() || !content_) return;
    if (dragging_) return;  // one finger drags at a time
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), e.position,
                                                                  &pointerStart_))
        return;
    // Stored only after the point conversion succeeded, so a failed one leaves no half-started
    // drag.
    dragPointer_ = e.pointerId;
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.pointerId != dragPointer_ || !IsActive() || !content_) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), e.position, &local))
        return;
    // Working from the start points instead of adding up per-event steps keeps rounding and
    // resistance from accumulating.
    Vector2 pos = contentStart_ + (local - pointerStart_);
    Bounds b = CurrentBounds();
    Vector2 offset = OffsetFor(b, pos - content_->anchoredPosition());
    pos += offset;
    // pos now sits exactly at the edge; subtracting the damped offset lets the content go past it
    // again by a reduced amount. An offset of -50 in a 100 wide view leaves it about 21.6 beyond.
    if (movement_ == MovementType::Elastic) {
        if (offset.x != 0.0f) pos.x -= RubberDelta(offset.x, b.view.width);
        if (offset.y != 0.0f) pos.y -= RubberDelta(offset.y, b.view.height);
    }
    SetContentPosition(pos);
    NotifyIfMoved();
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    // Other pointers may end their drags without releasing the content from the one that holds it.
    if (e.pointerId != dragPointer_) return;
    dragging_ = false;
    dragPointer_ = -1;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActive() || !content_) return;
    Vector2 delta = e.scrollDelta;
    delta.y = -delta.y;  // the wheel turned away shows what is above
    // With one axis enabled, the stronger wheel component drives it, so a sideways wheel still
    // scrolls a vertical list.
    if (vertical_ && !horizontal_) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 pos = content_->anchoredPosition() + delta * scrollSensitivity_;
    // Only Clamped is limited here; in Elastic mode a step may overshoot and LateUpdate springs it
    // back.
    if (movement_ == MovementType::Clamped)
        pos += OffsetFor(CurrentBounds(), pos - content_->anchoredPosition());
    SetContentPosition(pos);
    NotifyIfMoved();
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.get();
    if (!content) return;
    float dt = Time::unscaledDeltaTime();
    // dt divides the drag distance further down, so a zero step must not get there.
    if (dt <= 0.0f) return;
    Bounds b = CurrentBounds();
    Vector2 offset = OffsetFor(b, {});
    if (!dragging_ && (offset != Vector2() || velocity_ != Vector2())) {
        Vector2 pos = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (!(axis == 0 ? horizontal_ : vertical_)) {
                Along(velocity_, axis) = 0.0f;
                continue;
            }
            float& v = Along(velocity_, axis);
            // Out of bounds, the spring replaces inertia on this axis. SmoothDamp receives v by
            // name, so the speed of a throw feeds into the pull back.
            if (movement_ == MovementType::Elastic && Along(offset, axis) != 0.0f) {
                float p = Along(pos, axis);
                Along(pos, axis) =
                    detail::SmoothDamp(p, p + Along(offset, axis), v, elasticity_, dt);
                if (std::fabs(v) < 1.0f) v = 0.0f;
            } else if (inertia_) {
                // Raising to the power dt makes the decay independent of frame rate: at 0.135, a
                // speed of 1000 is 135 after one second, however many frames that took. The
                // cut-off below ends a decay that would otherwise only approach zero.
                v *= std::pow(deceleration_, dt);
                if (std::fabs(v) < 1.0f) v = 0.0f;
                Along(pos, axis) += v * dt;
            } else {
                v = 0.0f;
            }
        }
        // b was measured before this frame's move, so the move is passed as the delta.
        if (movement_ == MovementType::Clamped)
            pos += OffsetFor(b, pos - content->anchoredPosition());
        SetContentPosition(pos);
    }
    // hasPrevious_ keeps the first frame from measuring a speed against a position that was never
    // recorded.
    if (dragging_ && inertia_ && hasPrevious_) {
        Vector2 moved = (content->anchoredPosition() - previousPosition_) / dt;
        // Smooths out single jerky frames: at 60 frames per second the weight is 1/6, so a steady
        // 600 units per second reads as 100 after one frame and about 183 after two.
        velocity_ = Vector2::Lerp(velocity_, moved, dt * 10.0f);
    }
    previousPosition_ = content->anchoredPosition();
    hasPrevious_ = true;
    NotifyIfMoved();
}

// Drops a drag in progress, so that the content does not count as held, or coast on, when enabled
// again.
void ScrollRect::OnDisable() {
    dragging_ = false;
    dragPointer_ = -1;
    velocity_ = {};
}

}  // namespace engine
