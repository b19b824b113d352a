/*
 * Lines children up along one axis and fits them to the element on the other. CalcAlongAxis adds
 * up what the children ask for, and SetChildrenAlongAxis later divides the actual size using those
 * totals, so an axis has to be calculated before it is laid out. Both get their figures for a
 * child from ChildSizes, which keeps the totals and the slots in agreement. The row and column
 * classes differ only in the vertical_ flag, which decides the axis that is summed.
 */
#include "engine/ui/horizontal_vertical_layout_group.h"

#include <algorithm>

#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0);
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform* child, int axis, float* min,
                                                 float* preferred, float* flexible) const {
    // A child whose size is not controlled reports its current size as both minimum and preferred,
    // so its share of the row cannot shrink below it.
    if (control_[axis]) {
        *min = LayoutUtility::GetMinSize(child, axis);
        *preferred = LayoutUtility::GetPreferredSize(child, axis);
        *flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        *min = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        *preferred = *min;
        *flexible = 0.0f;
    }
    // Raises the weight to at least 1, so a child that already asks for 3 keeps its 3.
    if (expand_[axis]) *flexible = std::max(*flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    float pad = axis == 0 ? padding().horizontal() : padding().vertical();
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0.0f;
    bool across = vertical_ != (axis == 1);  // the axis the children are not lined up along
    const auto& kids = rectChildren();
    for (RectTransform* child : kids) {
        float min, preferred, flexible;
        ChildSizes(child, axis, &min, &preferred, &flexible);
        // Across the line the largest child decides; along it the sizes add up.
        if (across) {
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop adds a gap after each child, so the last one comes off: three children of 50 with
    // spacing 10 and padding 20 need 20 + 180 - 10 = 190.
    if (!across && !kids.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    float size = RectSize(axis);
    bool across = vertical_ != (axis == 1);
    float alignment = AlignmentOnAxis(axis);
    const auto& kids = rectChildren();
    if (across) {
        float inner = size - (axis == 0 ? padding().horizontal() : padding().vertical());
        for (RectTransform* child : kids) {
            float min, preferred, flexible;
            ChildSizes(child, axis, &min, &preferred, &flexible);
            // With 180 inside the padding, a child of minimum 50 and preferred 100 gets 100, or
            // the full 180 if it is flexible.
            float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
            float start = StartOffset(axis, required);
            if (control_[axis]) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                SetChildAlongAxis(child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding().left : padding().top;
    float flexibleShare = 0.0f;
    float surplus = size - totalPreferred(axis);
    if (surplus > 0.0f) {
        float pad = axis == 0 ? padding().horizontal() : padding().vertical();
        // With no flexible child to take the surplus, the whole row is aligned as a block. The
        // padding comes off because the stored total includes it.
        if (totalFlexible(axis) == 0.0f)
            pos = StartOffset(axis, totalPreferred(axis) - pad);
        else
            flexibleShare = surplus / totalFlexible(axis);
    }
    float minToPreferred = 0.0f;
    // Places each child at the same fraction between its two sizes: totals of 100 and 200 in a
    // size of 150 give 0.5. The test avoids dividing by zero when the totals are equal.
    if (totalMin(axis) != totalPreferred(axis))
        minToPreferred = std::clamp(
            (size - totalMin(axis)) / (totalPreferred(axis) - totalMin(axis)), 0.0f, 1.0f);
    for (RectTransform* child : kids) {
        float min, preferred, flexible;
        ChildSizes(child, axis, &min, &preferred, &flexible);
        // With a surplus of 60 and a total weight of 3, one unit is worth 20, so a child of weight
        // 2 grows by 40.
        float childSize = min + (preferred - min) * minToPreferred + flexible * flexibleShare;
        if (control_[axis]) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
            SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment);
        }
        // Advances by the slot, not by the child's own size, so an uncontrolled child does not
        // shift the ones after it.
        pos += childSize + spacing_;
    }
}

}  // namespace engine
