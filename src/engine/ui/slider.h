#pragma once
// A value between min and max set by dragging. The fill rect's anchors (or its filled Image's
// fill amount) and the handle rect's anchors show the value; both live in container rects
// (their parents), and a press or drag maps the pointer across the handle's container (or the
// fill's). A press on the handle keeps the grab offset; a press elsewhere jumps there.
#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;

    float minValue() const { return min_; }
    void setMinValue(float v);
    float maxValue() const { return max_; }
    void setMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);
    float value() const { return value_; }
    void setValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void setNormalizedValue(float v);
    Direction direction() const { return direction_; }
    void setDirection(Direction d);
    RectTransform* fillRect() const { return fill_.get(); }
    void setFillRect(RectTransform* rt);
    RectTransform* handleRect() const { return handle_.get(); }
    void setHandleRect(RectTransform* rt);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

  protected:
    void OnEnable() override;

  private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    int axis() const;
    bool reversed() const;

    float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
    Vector2 grabOffset_;
};

}  // namespace engine
