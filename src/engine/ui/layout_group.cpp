/*
 * Collects the children that take part in layout and stores the totals a layout group reports to
 * its own parent. The horizontal input pass fills the child list, so it has to run before code
 * that reads rectChildren(). StartOffset then turns spare space into a start position, and
 * SetChildAlongAxis pins each child there.
 */
#include "engine/ui/layout_group.h"

#include "engine/game_object.h"
#include "engine/ui/detail/ui_system.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void LayoutGroup::OnEnable() {
    detail::UiSystem::Get().AddLayoutController(this);
}

void LayoutGroup::OnDisable() {
    if (auto* ui = detail::UiSystem::Find()) ui->RemoveLayoutController(this);
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Cleared before the null check, so a group without a RectTransform ends with an empty list,
    // not a stale one.
    children_.clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    for (Transform* t : rt->children()) {
        auto* c = dynamic_cast<RectTransform*>(t);
        if (c && c->gameObject()->activeInHierarchy() && !LayoutUtility::IgnoresLayout(c))
            children_.push_back(c);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalAlignment(childAlignment_)
                     : VerticalAlignmentFromTop(childAlignment_);
}

float LayoutGroup::RectSize(int axis) const {
    RectTransform* rt = rectTransform();
    if (!rt) return 0.0f;
    return axis == 0 ? rt->rect().width : rt->rect().height;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    // With width 200, horizontal padding 20 (left 10), content 100 and alignment 0.5, surplus is
    // 80 and the offset 10 + 40 = 50. Oversized content gives a negative surplus, which moves the
    // start back unless alignment is 0.
    float surplus = RectSize(axis) - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) const {
    float size = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
    SetChildAlongAxis(child, axis, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const {
    child->SetInsetAndSizeFromParentEdge(
        axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

}  // namespace engine
