#pragma once
// Base of the layout groups: arranges the active children that do not ignore layout inside its
// rectangle minus the padding, aligned by childAlignment, and reports the sizes it needs.
#include <vector>

#include "engine/ui/layout_element.h"
#include "engine/ui/ui_types.h"

namespace engine {

class RectTransform;

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutController {
  public:
    const RectOffset& padding() const { return padding_; }
    void setPadding(const RectOffset& p) {
        padding_ = p;
        SetLayoutDirty();
    }
    TextAnchor childAlignment() const { return childAlignment_; }
    void setChildAlignment(TextAnchor a) {
        childAlignment_ = a;
        SetLayoutDirty();
    }

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

    const std::vector<RectTransform*>& rectChildren() const { return children_; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float totalMin(int axis) const { return totalMin_[axis]; }
    float totalPreferred(int axis) const { return totalPreferred_[axis]; }
    float totalFlexible(int axis) const { return totalFlexible_[axis]; }
    // 0, 0.5 or 1 along the axis (vertical: from the top).
    float AlignmentOnAxis(int axis) const;
    // Offset from the start edge (left / top) that aligns content of that size.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places a child from the left (axis 0) or top (axis 1) edge, keeping or setting its size.
    void SetChildAlongAxis(RectTransform* child, int axis, float pos) const;
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const;
    float RectSize(int axis) const;

  private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<RectTransform*> children_;
    float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

}  // namespace engine
