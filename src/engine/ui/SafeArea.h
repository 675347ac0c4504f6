#pragma once

#include "engine/math/Vec.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {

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

enum class SafeEdge { Top, Bottom };

template <>
struct EnumNames<SafeEdge> {
    static constexpr std::pair<std::string_view, SafeEdge> values[] = {{"Top", SafeEdge::Top},
                                                                       {"Bottom", SafeEdge::Bottom}};
};

// Keeps a rect anchored at one screen edge out of that edge's inset: its authored anchored position is
// moved inward by the inset (in canvas units of its canvas), and follows the view and the canvas's scale.
class SafeAreaOffset final : public Component {
public:
    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        f.Add("edge", &SafeAreaOffset::m_Edge);
    }

    // The canvas units the rect is moved by now.
    float AppliedOffset() const { return m_Applied; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply();

    SafeEdge m_Edge = SafeEdge::Top;
    float m_Applied = 0.0f;
};

}  // namespace engine
