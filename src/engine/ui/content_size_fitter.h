#pragma once
// Sizes its own rectangle to the minimum or preferred size of its content (a text, or a layout
// group on the same object), per axis.
#include "engine/ui/layout_element.h"

namespace engine {

class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return fit_[0]; }
    void setHorizontalFit(FitMode m) {
        fit_[0] = m;
        SetLayoutDirty();
    }
    FitMode verticalFit() const { return fit_[1]; }
    void setVerticalFit(FitMode m) {
        fit_[1] = m;
        SetLayoutDirty();
    }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Fit(int axis);
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
