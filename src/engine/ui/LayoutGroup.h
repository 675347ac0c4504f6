#pragma once

#include <cstdint>
#include <vector>

#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class RectTransform;

// Base of the layout groups: places the active children of its object inside its rect (less the
// padding). The children's placement is driven by the layout: they get top-left point anchors, and a
// child moved, resized or re-anchored from outside is put back. The layout runs again only when
// something it depends on changed: a child added, removed, switched on or off, moved or resized, this
// rect resized, or a setting changed. Checking costs a pass over the children; an unchanged layout is
// never re-applied.
class LayoutGroup : public Component {
public:
    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        f.Add("padding", &LayoutGroup::m_Padding).Add("childAlignment", &LayoutGroup::m_ChildAlignment);
    }

    const Padding& GetPadding() const { return m_Padding; }
    void SetPadding(const Padding& padding);
    TextAnchor ChildAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    void SetDirty() { m_Dirty = true; }
    // Lays the children out if anything changed since the last time.
    void ApplyIfNeeded();
    // Lays the children out now.
    void ApplyNow();
    // How many times the layout has run, for tests and diagnostics.
    int ApplyCount() const { return m_ApplyCount; }

protected:
    LayoutGroup() = default;

    void Awake() override;
    void OnEnable() override { m_Dirty = true; }
    void OnDestroy() override;

    // Places `children` (the active children's rects, in order) inside `content`: the rect less the
    // padding, in the parent's space measured from its top-left corner, y down.
    virtual void Arrange(const std::vector<RectTransform*>& children, Vec2 content) = 0;

    // Puts a child at (left, top) from the content's top-left corner with the given size.
    void PlaceChild(RectTransform& child, float left, float top, Vec2 size) const;
    // Offset that aligns a block of `used` inside `available` by the child alignment: x from the left,
    // y from the top.
    Vec2 AlignOffset(Vec2 available, Vec2 used) const;

    Padding m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;

private:
    std::uint64_t Signature() const;

    RectTransform* m_Rect = nullptr;
    std::vector<RectTransform*> m_Children;
    std::uint64_t m_Signature = 0;
    bool m_Dirty = true;
    bool m_Applying = false;
    int m_ApplyCount = 0;
};

}  // namespace engine
