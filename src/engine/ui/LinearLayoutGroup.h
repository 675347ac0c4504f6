#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row (horizontal) or a column (vertical) with spacing between them. With control of an
// axis the group sizes the children on it: along the main axis they share the space equally, across it
// they fill it; otherwise they keep their own size. The row is aligned by the child alignment.
class LinearLayoutGroup : public LayoutGroup {
public:
    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        LayoutGroup::DeclareFields(f);
        f.Add("spacing", &LinearLayoutGroup::m_Spacing)
            .Add("controlChildWidth", &LinearLayoutGroup::m_ControlWidth)
            .Add("controlChildHeight", &LinearLayoutGroup::m_ControlHeight)
            .Add("reverseArrangement", &LinearLayoutGroup::m_Reverse);
    }

    float Spacing() const { return m_Spacing; }
    void SetSpacing(float spacing);
    bool ControlChildWidth() const { return m_ControlWidth; }
    void SetControlChildWidth(bool control);
    bool ControlChildHeight() const { return m_ControlHeight; }
    void SetControlChildHeight(bool control);
    bool ReverseArrangement() const { return m_Reverse; }
    void SetReverseArrangement(bool reverse);

protected:
    explicit LinearLayoutGroup(bool vertical) : m_Vertical(vertical) {}

    void Arrange(const std::vector<RectTransform*>& children, Vec2 content) override;

private:
    bool m_Vertical;
    float m_Spacing = 0.0f;
    bool m_ControlWidth = false;
    bool m_ControlHeight = false;
    bool m_Reverse = false;
};

}  // namespace engine
