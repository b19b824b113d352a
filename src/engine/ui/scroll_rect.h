#pragma once
// A scroll view: the content rect moves inside the viewport (its own rect unless set) when
// dragged or scrolled, horizontally and/or vertically. Elastic movement lets the content go
// past its edges with growing resistance and springs back; Clamped stops at the edges. After a
// drag the content keeps its velocity and slows down (decelerationRate is the share of
// velocity left after one second). Put a RectMask2D on the viewport to clip the content.
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    UiEvent<Vector2> onValueChanged;

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* rt) { content_ = rt; }
    RectTransform* viewport() const;
    void setViewport(RectTransform* rt) { viewport_ = rt; }
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void setVertical(bool on) { vertical_ = on; }
    MovementType movementType() const { return movement_; }
    void setMovementType(MovementType m) { movement_ = m; }
    // Seconds to spring back.
    float elasticity() const { return elasticity_; }
    void setElasticity(float e) { elasticity_ = e; }
    bool inertia() const { return inertia_; }
    void setInertia(bool on) { inertia_ = on; }
    float decelerationRate() const { return deceleration_; }
    void setDecelerationRate(float r) { deceleration_ = r; }
    // Canvas units per scroll-wheel step.
    float scrollSensitivity() const { return scrollSensitivity_; }
    void setScrollSensitivity(float s) { scrollSensitivity_ = s; }

    Vector2 velocity() const { return velocity_; }
    void setVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }

    // 0 at the left / bottom edge of the content, 1 at the right / top.
    Vector2 normalizedPosition() const;
    void setNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v);

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    bool dragging() const { return dragging_; }

  protected:
    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Bounds {
        Rect view;     // viewport rect, in viewport space
        Rect content;  // content corners, in viewport space
    };
    Bounds CurrentBounds() const;
    // How far the content has to move to be back in bounds after moving by `delta`.
    Vector2 OffsetFor(const Bounds& b, Vector2 delta) const;
    void SetContentPosition(Vector2 anchoredPosition);
    void SetNormalized(float value, int axis);
    float Normalized(int axis) const;
    void NotifyIfMoved();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float deceleration_ = 0.135f;
    float scrollSensitivity_ = 30.0f;

    Vector2 velocity_;
    bool dragging_ = false;
    int dragPointer_ = -1;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 previousPosition_;
    bool hasPrevious_ = false;
    Vector2 lastNotified_;
    bool notifiedOnce_ = false;
};

}  // namespace engine
