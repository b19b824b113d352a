/*
 * Keeps a number within two bounds and shows it through the anchors of a fill and a handle.
 * Changes made through the setters go through Set, which clamps, redraws and raises the event if
 * the value differs. Pointer input travels from OnPointerDown or OnDrag to UpdateDrag, which
 * converts the screen point into a 0 to 1 share and hands it to the same setter.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

float& Along(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

RectTransform* ParentRect(RectTransform* rt) {
    return rt ? dynamic_cast<RectTransform*>(rt->parent()) : nullptr;
}

}  // namespace

int Slider::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

float Slider::Clamp(float v) const {
    // Ordering the bounds here allows min_ above max_, if only for a moment: going from 0..1 to
    // 5..10 by setting the minimum first clamps a value of 0 to 1, then to 5 once the maximum
    // follows.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    if (v == value_) {
        // The picture can change while the value does not: 0.5 sits halfway in 0..1 but at a
        // quarter once the maximum becomes 2.
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::setMinValue(float v) {
    min_ = v;
    Set(value_, true);
}
void Slider::setMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}
void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}
void Slider::setDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}
void Slider::setFillRect(RectTransform* rt) {
    fill_ = rt;
    UpdateVisuals();
}
void Slider::setHandleRect(RectTransform* rt) {
    handle_ = rt;
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range has no position to compute, so it shows as 0.
    if (min_ == max_) return 0.0f;
    return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::setNormalizedValue(float v) {
    setValue(Mathf::Lerp(min_, max_, v));
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fill_.get()) {
        Vector2 lo = Vector2::zero(), hi = Vector2::one();
        auto* image = fill->gameObject()->GetComponent<Image>();
        // A filled image shows the share itself, so its anchors stay stretched over the whole
        // container. Otherwise the anchors cut the rect: at 0.25 it spans 0 to 0.25, or 0.75 to 1
        // when reversed.
        if (image && image->type() == Image::Type::Filled) {
            image->setFillAmount(n);
        } else if (reversed()) {
            Along(lo, a) = 1.0f - n;
        } else {
            Along(hi, a) = n;
        }
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handle_.get()) {
        Vector2 lo = Vector2::zero(), hi = Vector2::one();
        float at = reversed() ? 1.0f - n : n;
        // Equal anchors pin the handle to one point along the axis, while it stays stretched
        // across the other.
        Along(lo, a) = at;
        Along(hi, a) = at;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = ParentRect(handle_.get());
    if (!area) area = ParentRect(fill_.get());
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, &local)) return;
    Rect r = area->rect();
    // Measures from the container's lower-left corner, whatever its pivot. With a width of 200 and
    // r.min().x at -100, a pointer at 50 gives 150 / 200 = 0.75; a grab offset of 10 makes it 0.7.
    local = local - r.min() - grabOffset_;
    int a = axis();
    float length = a == 0 ? r.width : r.height;
    if (length <= 0.0f) return;
    float n = Mathf::Clamp01((a == 0 ? local.x : local.y) / length);
    setNormalizedValue(reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
    // Cleared on each accepted press, or an offset from an earlier grab would shift a press beside
    // the handle.
    grabOffset_ = {};
    RectTransform* handle = handle_.get();
    Vector2 local;
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, e.position) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.position, &local)) {
        // Grabbed by the handle: keep where it was held.
        grabOffset_ = local - handle->rect().center();
    } else {
        UpdateDrag(e);
    }
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    // Lets a drag start without first covering a threshold distance.
    e.useDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Written directly and not through Set, so enabling raises no event.
    value_ = Clamp(value_);
    UpdateVisuals();
}

}  // namespace engine
