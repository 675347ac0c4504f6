/*
 * Lays children out again only when something changed. Signature() folds this rect's version and
 * the children's raw placement into one hash, which ApplyIfNeeded() compares with the hash stored
 * by the last run. ApplyNow() resolves the rect, gathers the active children and passes them with
 * the padded size to the subclass's Arrange(), which positions them through PlaceChild() and
 * AlignOffset(). RectTransform finds the group through m_Layout, set in Awake().
 */
#include "engine/ui/LayoutGroup.h"

#include <bit>
#include <cstring>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct Hash {
    std::uint64_t value = 1469598103934665603ull;
    void Mix(std::uint64_t v) {
        value ^= v;
        value *= 1099511628211ull;
    }
    void Mix(float f) { Mix(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f))); }
    void Mix(Vec2 v) {
        Mix(v.x);
        Mix(v.y);
    }
};

}  // namespace

void LayoutGroup::Awake() {
    m_Rect = &RectTransform::Of(GetGameObject());
    m_Rect->m_Layout = this;
    m_Dirty = true;
}

void LayoutGroup::OnDestroy() {
    if (m_Rect && !m_Rect->IsDestroyed() && m_Rect->m_Layout == this) m_Rect->m_Layout = nullptr;
}

void LayoutGroup::SetPadding(const Padding& padding) {
    m_Padding = padding;
    m_Dirty = true;
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    m_ChildAlignment = alignment;
    m_Dirty = true;
}

std::uint64_t LayoutGroup::Signature() const {
    Hash h;
    h.Mix(static_cast<std::uint64_t>(m_Rect->m_Version));
    // Raw values only: resolving a child here would ask this layout again.
    for (const GameObject* child : GetGameObject().Children()) {
        h.Mix(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(child)));
        // Inactive children are hashed too, so switching one on or off changes the result.
        h.Mix(static_cast<std::uint64_t>(child->ActiveSelf()));
        h.Mix(child->GetTransform().LocalPosition().XY());
        if (const RectTransform* rect = child->GetComponent<RectTransform>()) {
            h.Mix(rect->Pivot());
            h.Mix(rect->SizeDelta());
            h.Mix(rect->AnchorMin());
            h.Mix(rect->AnchorMax());
        }
    }
    return h.value;
}

void LayoutGroup::ApplyIfNeeded() {
    // Arrange() may read a child's size, which resolves the parent and comes back here; m_Applying
    // stops that recursion.
    if (m_Applying || !m_Rect) return;
    if (!m_Dirty && Signature() == m_Signature) return;
    ApplyNow();
}

void LayoutGroup::ApplyNow() {
    if (m_Applying) return;
    if (!m_Rect) m_Rect = &RectTransform::Of(GetGameObject());
    m_Applying = true;
    m_Rect->ForceResolve();
    m_Children.clear();
    for (GameObject* child : GetGameObject().Children())
        if (child->ActiveSelf()) m_Children.push_back(&RectTransform::Of(*child));
    const UiRect& r = m_Rect->ResolvedRect();
    const Vec2 content{r.width - m_Padding.left - m_Padding.right,
                       r.height - m_Padding.top - m_Padding.bottom};
    Arrange(m_Children, content);
    // Hashed after Arrange(), because placing the children changes the hashed values; an earlier
    // hash would mismatch at the next check and run the layout again.
    m_Signature = Signature();
    m_Dirty = false;
    m_Applying = false;
    ++m_ApplyCount;
}

void LayoutGroup::PlaceChild(RectTransform& child, float left, float top, Vec2 size) const {
    const Vec2 pivot = child.Pivot();
    const float x = m_Padding.left + left + pivot.x * size.x;
    // Negated because rect space has y up. With padding 10, top 20, height 40 and pivot.y 0.5 the
    // pivot lands at -(10 + 20 + 20) = -50.
    const float y = -(m_Padding.top + top + (1.0f - pivot.y) * size.y);
    child.Place({0.0f, 1.0f}, {0.0f, 1.0f}, size, {x, y});
}

Vec2 LayoutGroup::AlignOffset(Vec2 available, Vec2 used) const {
    // Vertical fractions count from the bottom, hence 1 - a.y. With 100 available, 60 used and a.x
    // 0.5, x is 20; a block larger than the space gives a negative offset.
    const Vec2 a = AnchorFraction(m_ChildAlignment);
    return {(available.x - used.x) * a.x, (available.y - used.y) * (1.0f - a.y)};
}

}  // namespace engine
