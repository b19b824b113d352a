/*
 * Sizes its own rectangle to the minimum or preferred size of its content, one axis per Fit call,
 * while registered as a layout controller.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/ui/detail/ui_system.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void ContentSizeFitter::OnEnable() {
    detail::UiSystem::Get().AddLayoutController(this);
}

void ContentSizeFitter::OnDisable() {
    if (auto* ui = detail::UiSystem::Find()) ui->RemoveLayoutController(this);
}

void ContentSizeFitter::Fit(int axis) {
    RectTransform* rt = rectTransform();
    // Axis 0 is horizontal and 1 vertical; an unconstrained axis keeps its current size.
    if (!rt || fit_[axis] == FitMode::Unconstrained) return;
    float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(
        axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine
