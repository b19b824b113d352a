#pragma once
// Children in cells of one size, filled row by row (or column by column) from a start corner.
// The column count comes from the constraint: fixed columns, fixed rows, or as many as fit.
#include "engine/math/vector2.h"
#include "engine/ui/layout_group.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize() const { return cellSize_; }
    void setCellSize(Vector2 s) {
        cellSize_ = s;
        SetLayoutDirty();
    }
    Vector2 spacing() const { return spacing_; }
    void setSpacing(Vector2 s) {
        spacing_ = s;
        SetLayoutDirty();
    }
    Corner startCorner() const { return startCorner_; }
    void setStartCorner(Corner c) {
        startCorner_ = c;
        SetLayoutDirty();
    }
    Axis startAxis() const { return startAxis_; }
    void setStartAxis(Axis a) {
        startAxis_ = a;
        SetLayoutDirty();
    }
    Constraint constraint() const { return constraint_; }
    void setConstraint(Constraint c) {
        constraint_ = c;
        SetLayoutDirty();
    }
    int constraintCount() const { return constraintCount_; }
    void setConstraintCount(int n) {
        constraintCount_ = n < 1 ? 1 : n;
        SetLayoutDirty();
    }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

  private:
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_;
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
