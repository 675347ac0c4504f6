/*
 * Places a list of child rects on a regular grid of equal cells. The setters store one setting
 * each and mark the layout dirty; Arrange turns those settings, the child count and the content
 * size into a column and row count, aligns the block that is really occupied, and then places the
 * children one by one by index.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::SetCellSize(Vec2 size) {
    m_CellSize = size;
    SetDirty();
}

void GridLayoutGroup::SetSpacing(Vec2 spacing) {
    m_Spacing = spacing;
    SetDirty();
}

void GridLayoutGroup::SetStartCorner(GridCorner corner) {
    m_StartCorner = corner;
    SetDirty();
}

void GridLayoutGroup::SetStartAxis(GridAxis axis) {
    m_StartAxis = axis;
    SetDirty();
}

void GridLayoutGroup::SetConstraint(GridConstraint constraint) {
    m_Constraint = constraint;
    SetDirty();
}

void GridLayoutGroup::SetConstraintCount(int count) {
    // At least one, because the count becomes a divisor in Arrange.
    m_ConstraintCount = std::max(1, count);
    SetDirty();
}

void GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children, Vec2 content) {
    const int n = static_cast<int>(children.size());
    // Past this point n is at least 1, which keeps the lower bound of each std::clamp below from
    // exceeding its upper bound.
    if (n == 0) return;
    auto fitting = [](float space, float cell, float gap) {
        // The small epsilon keeps exact fits from losing a cell to rounding.
        if (cell + gap <= 0.0f) return 1;
        // n cells need only n - 1 gaps, so one gap is added to the space before dividing. Space
        // 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3 cells.
        return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
    };
    auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
    // Clamped again because DeclareFields binds constraintCount straight to the field, so a loaded
    // value does not pass through the setter.
    const int count = std::max(1, m_ConstraintCount);
    int cellsX = 1;
    int cellsY = 1;
    if (m_Constraint == GridConstraint::FixedColumnCount) {
        cellsX = count;
        cellsY = ceilDiv(n, count);
    } else if (m_Constraint == GridConstraint::FixedRowCount) {
        cellsY = count;
        cellsX = ceilDiv(n, count);
    } else {
        cellsX = fitting(content.x, m_CellSize.x, m_Spacing.x);
        cellsY = fitting(content.y, m_CellSize.y, m_Spacing.y);
    }
    const bool horizontal = m_StartAxis == GridAxis::Horizontal;
    const int perMainAxis = horizontal ? cellsX : cellsY;
    int usedX = 0;
    int usedY = 0;
    // Limits the block to cells that get a child, so alignment ignores empty tracks. Two children
    // in three fixed columns use a block 2 wide; five children use 3 by 2.
    if (horizontal) {
        usedX = std::clamp(cellsX, 1, n);
        usedY = std::clamp(cellsY, 1, ceilDiv(n, perMainAxis));
    } else {
        usedY = std::clamp(cellsY, 1, n);
        usedX = std::clamp(cellsX, 1, ceilDiv(n, perMainAxis));
    }
    const float columns = static_cast<float>(usedX);
    const float rows = static_cast<float>(usedY);
    const Vec2 used{columns * m_CellSize.x + (columns - 1) * m_Spacing.x,
                    rows * m_CellSize.y + (rows - 1) * m_Spacing.y};
    const Vec2 start = AlignOffset(content, used);
    const Vec2 step = m_CellSize + m_Spacing;
    const bool fromRight = m_StartCorner == GridCorner::UpperRight || m_StartCorner == GridCorner::LowerRight;
    const bool fromBottom = m_StartCorner == GridCorner::LowerLeft || m_StartCorner == GridCorner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int x = horizontal ? i % perMainAxis : i / perMainAxis;
        int y = horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirrors the index within the used block: with 3 used columns, column 0 becomes 2.
        if (fromRight) x = usedX - 1 - x;
        if (fromBottom) y = usedY - 1 - y;
        PlaceChild(*children[static_cast<std::size_t>(i)], start.x + step.x * static_cast<float>(x),
                   start.y + step.y * static_cast<float>(y), m_CellSize);
    }
}

}  // namespace engine
