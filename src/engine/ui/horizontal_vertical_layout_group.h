#pragma once
// Children in a row (Horizontal) or a column (Vertical), `spacing` apart. With control of a
// child size the group sets it: between the minimum and preferred sizes when space is short,
// plus a share of the surplus by flexible size; force-expand makes every child flexible.
// Without it the child keeps its size and is aligned inside its slot.
#include "engine/ui/layout_group.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing() const { return spacing_; }
    void setSpacing(float s) {
        spacing_ = s;
        SetLayoutDirty();
    }
    bool childForceExpandWidth() const { return expand_[0]; }
    void setChildForceExpandWidth(bool on) {
        expand_[0] = on;
        SetLayoutDirty();
    }
    bool childForceExpandHeight() const { return expand_[1]; }
    void setChildForceExpandHeight(bool on) {
        expand_[1] = on;
        SetLayoutDirty();
    }
    bool childControlWidth() const { return control_[0]; }
    void setChildControlWidth(bool on) {
        control_[0] = on;
        SetLayoutDirty();
    }
    bool childControlHeight() const { return control_[1]; }
    void setChildControlHeight(bool on) {
        control_[1] = on;
        SetLayoutDirty();
    }

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);

  private:
    void ChildSizes(const RectTransform* child, int axis, float* min, float* preferred,
                    float* flexible) const;

    bool vertical_;
    float spacing_ = 0.0f;
    bool expand_[2] = {true, true};
    bool control_[2] = {false, false};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
};

}  // namespace engine
