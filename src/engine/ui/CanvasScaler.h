#pragma once

#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {

// Scales a canvas with the screen: the canvas is laid out at the reference resolution and scaled by a
// blend, in log space, of the width ratio (match 0) and the height ratio (match 1), so a portrait
// layout keeps its proportions on every aspect.
class CanvasScaler final : public Component {
public:
    static constexpr Vec2 kDefaultReference{720.0f, 1280.0f};

    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        f.Add("referenceResolution", &CanvasScaler::m_ReferenceResolution)
            .Add("matchWidthOrHeight", &CanvasScaler::m_Match);
    }

    // Pixels per canvas unit for a screen of `screen` pixels: exp2(lerp(log2(w / rw), log2(h / rh), match)).
    static float ComputeScaleFactor(Vec2 screen, Vec2 reference, float match);
    float ScaleFactorFor(Vec2 screen) const {
        return ComputeScaleFactor(screen, m_ReferenceResolution, m_Match);
    }

    Vec2 ReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(Vec2 resolution);
    // 0 fits the width, 1 the height; clamped to 0..1.
    float MatchWidthOrHeight() const { return m_Match; }
    void SetMatchWidthOrHeight(float match);

private:
    void NotifyCanvas();

    Vec2 m_ReferenceResolution = kDefaultReference;
    float m_Match = 0.0f;
};

}  // namespace engine
