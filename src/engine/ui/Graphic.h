#pragma once

#include <array>

#include "engine/math/Affine2.h"
#include "engine/math/Color.h"
#include "engine/render/AlphaTarget.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderContext;
class RectTransform;

// What a graphic needs to draw itself this frame.
struct UiDrawArgs {
    // The graphic's rect space (canvas units, origin at the pivot) to screen pixels.
    Affine2 toScreen;
    // Product of the canvas groups above (and on) the graphic.
    float groupAlpha = 1.0f;
    // Pixels per canvas unit of the canvas, without the rect's own scale.
    float canvasScale = 1.0f;
};

// Base of everything drawn on a canvas (images, texts) and of invisible input areas: a colour (alpha
// included), a raycast-target flag (whether it receives pointer input), and the tint a selectable lays
// over it for its pressed and disabled looks. One graphic per object; drawn in hierarchy order.
class Graphic : public Component, public AlphaTarget {
public:
    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        f.Add("color", &Graphic::m_Color).Add("raycastTarget", &Graphic::m_RaycastTarget);
    }

    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& color) { m_Color = color; }
    float Alpha() const override { return m_Color.a; }
    void SetAlpha(float alpha) override { m_Color.a = alpha; }
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool target) { m_RaycastTarget = target; }

    // Set by selectables (button looks); multiplies the colour when drawing, leaving it untouched.
    const Color& Tint() const { return m_Tint; }
    void SetTint(const Color& tint) { m_Tint = tint; }

    RectTransform& Rect();

    // Draws the graphic; the walker calls it for active, enabled graphics with a positive group alpha.
    virtual void DrawGraphic(RenderContext& context, const UiDrawArgs& args) = 0;

protected:
    Graphic() = default;
    explicit Graphic(bool raycastTarget) : m_RaycastTarget(raycastTarget) {}

    void Awake() override;
    void OnDestroy() override;

    // Colour, tint and group alpha together.
    Color DrawColor(const UiDrawArgs& args) const;
    // The rect's corners on screen: top-left, top-right, bottom-right, bottom-left (as drawn).
    static std::array<Vec2, 4> ScreenQuad(const Affine2& toScreen, float x0, float y0, float x1, float y1);
    // True when no part of the quad can show inside the current clip.
    static bool Culled(const RenderContext& context, const std::array<Vec2, 4>& quad);

    Color m_Color = Color::White();
    bool m_RaycastTarget = true;
    Color m_Tint = Color::White();

private:
    RectTransform* m_Rect = nullptr;
};

}  // namespace engine
