#pragma once

#include <cstdint>

#include "engine/math/Vec.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;

// The bands at the screen's top and bottom edges that a notch, a camera cut-out or a home bar covers,
// in output pixels. Phones report them; desktop SDL has no portable query, so a driver passes a setting
// or leaves the default below.
struct SafeInsets {
    float top = 0.0f;
    float bottom = 0.0f;
    bool operator==(const SafeInsets&) const = default;
};

// Screens taller than 2:1 (9:19.5 phones and the like) are assumed to carry a notch and a home bar:
// 5 % of the height at the top, 2.5 % at the bottom. Other screens have none.
SafeInsets DefaultSafeInsets(Vec2 outputSize);

enum class SafeEdge { Top, Bottom, Both };

template <>
struct EnumNames<SafeEdge> {
    static constexpr std::pair<std::string_view, SafeEdge> values[] = {
        {"Top", SafeEdge::Top}, {"Bottom", SafeEdge::Bottom}, {"Both", SafeEdge::Both}};
};

// Keeps a rect out of the screen's unsafe edge bands (in canvas units of its canvas), following the view
// and the canvas's scale. A rect anchored at one height moves inward by its edge's inset; a rect
// stretched between two heights has its edges moved in instead, so it shrinks.
class SafeAreaOffset final : public Component {
public:
    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        f.Add("edge", &SafeAreaOffset::m_Edge);
    }

    // Takes effect at the next frame update.
    void SetEdge(SafeEdge edge) { m_Edge = edge; }
    // The canvas units the top and bottom edges are moved in by now.
    float AppliedTop() const { return m_Top; }
    float AppliedBottom() const { return m_Bottom; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply();
    // The canvas over the object, looked up again only when the hierarchy or a canvas changed.
    Canvas* CanvasAbove();

    SafeEdge m_Edge = SafeEdge::Top;
    float m_Top = 0.0f;
    float m_Bottom = 0.0f;
    Canvas* m_Canvas = nullptr;
    std::uint64_t m_HierarchyVersion = ~std::uint64_t{0};
    std::uint64_t m_CanvasVersion = ~std::uint64_t{0};
};

}  // namespace engine
