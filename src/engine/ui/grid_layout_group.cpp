/*
 * Arranges children in a grid of equal cells. The two Calculate passes turn the child count and
 * the constraint into column and row counts and report the space these need; the two SetLayout
 * passes then write to the children. A flexible grid derives its rows from the width the element
 * has at that moment, so the horizontal passes have to run before the vertical ones.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Rounds up, so a part-filled line still counts: 7 children in lines of 3 give (7 + 2) / 3 = 3
// lines.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : a;
}

// How many cells of `cell` with `gap` between fit into `space`.
int CellsThatFit(float space, float cell, float gap) {
    if (cell + gap <= 0.0f) return INT_MAX;
    // One gap is added to the space because n cells have only n - 1 gaps: 320 with cells of 100
    // and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from losing a cell to
    // rounding.
    return std::max(1, int(std::floor((space + gap + 0.001f) / (cell + gap))));
}

}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(rectChildren().size());
    int minColumns = 1, preferredColumns = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(n, constraintCount_);
    } else {
        // A flexible grid can shrink to one column but prefers a roughly square shape: 10 children
        // ask for 4 columns.
        preferredColumns = std::max(1, int(std::ceil(std::sqrt(double(n)))));
    }
    float pad = padding().horizontal();
    SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * float(minColumns) - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * float(preferredColumns) - spacing_.x,
                          -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(rectChildren().size());
    int rows = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        rows = CeilDiv(n, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = constraintCount_;
    } else {
        // Uses the current width, so a width set later would leave this row count stale.
        int columns = CellsThatFit(RectSize(0) - padding().horizontal(), cellSize_.x, spacing_.x);
        rows = CeilDiv(n, columns);
    }
    float space = padding().vertical() + (cellSize_.y + spacing_.y) * float(rows) - spacing_.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    // Cells get their size here; positions follow in the vertical pass, when both counts are
    // known.
    for (RectTransform* child : rectChildren()) {
        child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0.0f, cellSize_.x);
        child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 0.0f, cellSize_.y);
    }
}

void GridLayoutGroup::SetLayoutVertical() {
    const auto& kids = rectChildren();
    int n = static_cast<int>(kids.size());
    // With no children the clamps below would get an upper bound of 0 under a lower bound of 1,
    // which std::clamp does not allow.
    if (n == 0) return;
    int columns = 1, rows = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        columns = constraintCount_;
        if (n > columns) rows = CeilDiv(n, columns);
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = constraintCount_;
        if (n > rows) columns = CeilDiv(n, rows);
    } else {
        columns = CellsThatFit(RectSize(0) - padding().horizontal(), cellSize_.x, spacing_.x);
        rows = CellsThatFit(RectSize(1) - padding().vertical(), cellSize_.y, spacing_.y);
    }
    // Relies on the order of the Corner values: odd ones are on the right, and the last two are at
    // the bottom.
    int cornerX = int(startCorner_) % 2;
    int cornerY = int(startCorner_) / 2;
    int perLine = 0, shownX = 0, shownY = 0;
    if (startAxis_ == Axis::Horizontal) {
        perLine = columns;
        // Counts only the columns in use, so alignment works on the real content: 3 children with
        // room for 5 columns are aligned as a block 3 wide.
        shownX = std::clamp(columns, 1, n);
        shownY = std::clamp(rows, 1, CeilDiv(n, perLine));
    } else {
        perLine = rows;
        shownY = std::clamp(rows, 1, n);
        shownX = std::clamp(columns, 1, CeilDiv(n, perLine));
    }
    Vector2 required{float(shownX) * cellSize_.x + float(shownX - 1) * spacing_.x,
                     float(shownY) * cellSize_.y + float(shownY - 1) * spacing_.y};
    Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int x = startAxis_ == Axis::Horizontal ? i % perLine : i / perLine;
        int y = startAxis_ == Axis::Horizontal ? i / perLine : i % perLine;
        // Mirrors within the used columns: with 3 shown, column 0 becomes column 2.
        if (cornerX == 1) x = shownX - 1 - x;
        if (cornerY == 1) y = shownY - 1 - y;
        SetChildAlongAxis(kids[size_t(i)], 0, start.x + (cellSize_.x + spacing_.x) * float(x),
                          cellSize_.x);
        SetChildAlongAxis(kids[size_t(i)], 1, start.y + (cellSize_.y + spacing_.y) * float(y),
                          cellSize_.y);
    }
}

}  // namespace engine
