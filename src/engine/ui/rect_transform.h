#pragma once
// The rectangle of a UI element, placed inside its parent's rectangle by anchors, a pivot and
// offsets. The anchored position is what the element keeps: whenever the parent's rectangle
// changes (a screen resize), the local position and any stretched size follow from it.
//
// Parent space: the anchors pick a reference area of the parent's rect (anchorMin..anchorMax);
// the element's size is that area plus sizeDelta, and its pivot sits at the pivot's share of
// the area plus anchoredPosition.
#include <array>

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/transform.h"

namespace engine {

class RectTransform : public Transform {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    ~RectTransform() override;

    Vector2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vector2 v);
    // Both anchors at once (one update instead of two).
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    // Keeps the anchored position: the rectangle moves around its new pivot.
    void setPivot(Vector2 v);
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const;
    void setAnchoredPosition3D(Vector3 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vector2 v);
    // Lower-left and upper-right corners relative to the anchor corners.
    Vector2 offsetMin() const;
    void setOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void setOffsetMax(Vector2 v);

    // In the element's own space: the pivot is the origin.
    Rect rect() const { return rect_; }
    // Bottom-left, top-left, top-right, bottom-right; world space is screen pixels (origin
    // bottom-left) for an overlay canvas.
    void GetWorldCorners(Vector3* fourCorners) const;
    std::array<Vector3, 4> worldCorners() const;
    void GetLocalCorners(Vector3* fourCorners) const;
    // Axis-aligned bounds of the world corners.
    Rect worldRect() const;

    // Sizes along one axis so that the element is `size` wide with its current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge, `inset` away from it, `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Anchors at the parent's corners with the given insets (0: fills the parent).
    void StretchToParent(Vector2 insetMin = {}, Vector2 insetMax = {});

    // Layout queries.
    // The parent's rect (an empty rect at the origin for roots and plain-Transform parents).
    Rect parentRect() const;
    // Where the anchored position is measured from, in the parent's space.
    Vector2 anchorReference() const;
    // The size the element has in the parent's rect.
    Vector2 size() const { return rect_.size(); }
    // Recomputes placement from the current values (after external edits of the parent).
    void ForceUpdateRectTransforms() { ApplyPlacement(); }

  protected:
    void OnParentChanged() override;
    void OnTransformChanged() override;

  private:
    void ApplyPlacement();
    void OnRectChanged();
    Rect ComputeRect() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    Rect rect_{-50.0f, -50.0f, 100.0f, 100.0f};
    Vector2 appliedLocal_;  // the local x, y this element last wrote
    bool applying_ = false;
};

// Screen-point helpers (screen pixels, origin bottom-left).
class RectTransformUtility {
  public:
    static bool RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screenPoint);
    // False when the point cannot be mapped (degenerate scale).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screenPoint,
                                                   Vector2* localPoint);
    // The screen point at the centre of the element's rectangle (for taps in tests and scripts).
    static Vector2 ScreenCenter(const RectTransform* rt);
};

}  // namespace engine
