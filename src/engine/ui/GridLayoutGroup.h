#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a grid of equal cells: filled along the start axis from the start corner, in as many
// columns as fit (flexible) or a fixed number of columns or rows; the used block is aligned inside the
// padded rect by the child alignment.
class GridLayoutGroup final : public LayoutGroup {
public:
    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        LayoutGroup::DeclareFields(f);
        f.Add("cellSize", &GridLayoutGroup::m_CellSize)
            .Add("spacing", &GridLayoutGroup::m_Spacing)
            .Add("startCorner", &GridLayoutGroup::m_StartCorner)
            .Add("startAxis", &GridLayoutGroup::m_StartAxis)
            .Add("constraint", &GridLayoutGroup::m_Constraint)
            .Add("constraintCount", &GridLayoutGroup::m_ConstraintCount);
    }

    Vec2 CellSize() const { return m_CellSize; }
    void SetCellSize(Vec2 size);
    Vec2 Spacing() const { return m_Spacing; }
    void SetSpacing(Vec2 spacing);
    GridCorner StartCorner() const { return m_StartCorner; }
    void SetStartCorner(GridCorner corner);
    GridAxis StartAxis() const { return m_StartAxis; }
    void SetStartAxis(GridAxis axis);
    GridConstraint Constraint() const { return m_Constraint; }
    void SetConstraint(GridConstraint constraint);
    int ConstraintCount() const { return m_ConstraintCount; }
    void SetConstraintCount(int count);

protected:
    void Arrange(const std::vector<RectTransform*>& children, Vec2 content) override;

private:
    Vec2 m_CellSize{100.0f, 100.0f};
    Vec2 m_Spacing{};
    GridCorner m_StartCorner = GridCorner::UpperLeft;
    GridAxis m_StartAxis = GridAxis::Horizontal;
    GridConstraint m_Constraint = GridConstraint::Flexible;
    int m_ConstraintCount = 2;
};

}  // namespace engine
