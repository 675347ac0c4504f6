/*
 * Arranges a row or a column with the same code, m_Vertical choosing which axis is the main one. A
 * first pass measures the whole block so it can be aligned, and a second walks a cursor along the
 * main axis and places each child. The setters only store a value and mark the layout dirty.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void LinearLayoutGroup::SetSpacing(float spacing) {
    m_Spacing = spacing;
    SetDirty();
}

void LinearLayoutGroup::SetControlChildWidth(bool control) {
    m_ControlWidth = control;
    SetDirty();
}

void LinearLayoutGroup::SetControlChildHeight(bool control) {
    m_ControlHeight = control;
    SetDirty();
}

void LinearLayoutGroup::SetReverseArrangement(bool reverse) {
    m_Reverse = reverse;
    SetDirty();
}

void LinearLayoutGroup::Arrange(const std::vector<RectTransform*>& children, Vec2 content) {
    const std::size_t n = children.size();
    // With no children, n - 1 would wrap around and the share below would divide by zero.
    if (n == 0) return;
    // Main axis index: 0 = x for a row, 1 = y for a column.
    const bool controlMain = m_Vertical ? m_ControlHeight : m_ControlWidth;
    const bool controlCross = m_Vertical ? m_ControlWidth : m_ControlHeight;
    const float mainSpace = m_Vertical ? content.y : content.x;
    const float crossSpace = m_Vertical ? content.x : content.y;
    const float gaps = m_Spacing * static_cast<float>(n - 1);
    // Three children in 320 units with spacing 10 get (320 - 20) / 3 = 100 each; gaps wider than
    // the space give 0, not a negative size.
    const float shared = std::max(0.0f, (mainSpace - gaps) / static_cast<float>(n));

    auto sizeOf = [&](RectTransform& child) {
        // Both passes read a child's size before that child is placed, so they agree.
        const Vec2 own = child.Size();
        const float main = controlMain ? shared : (m_Vertical ? own.y : own.x);
        const float cross = controlCross ? crossSpace : (m_Vertical ? own.x : own.y);
        return m_Vertical ? Vec2{cross, main} : Vec2{main, cross};
    };
    float total = gaps;
    float widest = 0.0f;
    for (RectTransform* child : children) {
        const Vec2 size = sizeOf(*child);
        total += m_Vertical ? size.y : size.x;
        widest = std::max(widest, m_Vertical ? size.x : size.y);
    }
    const Vec2 block = m_Vertical ? Vec2{widest, total} : Vec2{total, widest};
    const Vec2 offset = AlignOffset(content, block);
    float cursor = m_Vertical ? offset.y : offset.x;
    for (std::size_t k = 0; k < n; ++k) {
        // Only the picking order is reversed; the cursor still moves forward, so the last child
        // lands first.
        RectTransform& child = *children[m_Reverse ? n - 1 - k : k];
        const Vec2 size = sizeOf(child);
        // Across the main axis each child is aligned on its own inside the cross space.
        const Vec2 alone = AlignOffset(content, size);
        if (m_Vertical)
            PlaceChild(child, alone.x, cursor, size);
        else
            PlaceChild(child, cursor, alone.y, size);
        cursor += (m_Vertical ? size.y : size.x) + m_Spacing;
    }
}

}  // namespace engine
