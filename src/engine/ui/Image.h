#pragma once

#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteTarget.h"
#include "engine/resources/AssetRefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

namespace engine {

// A sprite or a plain colour filling its rect, optionally keeping the sprite's aspect, optionally cut
// by a fill amount (bars, radial cooldowns).
class Image : public Graphic, public SpriteTarget {
public:
    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        Graphic::DeclareFields(f);
        f.Add("sprite", &Image::m_Sprite)
            .Add("preserveAspect", &Image::m_PreserveAspect)
            .Add("fillMethod", &Image::m_FillMethod)
            .Add("fillOrigin", &Image::m_FillOrigin)
            .Add("fillClockwise", &Image::m_FillClockwise)
            .AddSetter("fillAmount", &Image::SetFillAmount);
    }

    Image() = default;

    const SpriteRef& Sprite() const override { return m_Sprite; }
    void SetSprite(const SpriteRef& sprite) override { m_Sprite = sprite; }
    void SetSprite(std::string name) { m_Sprite.name = std::move(name); }
    bool PreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool preserve) { m_PreserveAspect = preserve; }

    ImageFillMethod FillMethod() const { return m_FillMethod; }
    void SetFillMethod(ImageFillMethod method) { m_FillMethod = method; }
    // Horizontal: Left or Right; Vertical: Bottom or Top; Radial360: where the sweep starts.
    engine::FillOrigin FillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(engine::FillOrigin origin) { m_FillOrigin = origin; }
    bool FillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool clockwise) { m_FillClockwise = clockwise; }
    // 0..1; clamped.
    float FillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);

    // The fill the renderer is asked for; false when the image is drawn whole.
    bool CurrentFill(ImageFill& out) const;

    void DrawGraphic(RenderContext& context, const UiDrawArgs& args) override;

private:
    SpriteRef m_Sprite;
    bool m_PreserveAspect = false;
    ImageFillMethod m_FillMethod = ImageFillMethod::None;
    engine::FillOrigin m_FillOrigin = engine::FillOrigin::Left;
    bool m_FillClockwise = true;
    float m_FillAmount = 1.0f;
};

}  // namespace engine
