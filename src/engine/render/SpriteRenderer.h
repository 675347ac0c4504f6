#pragma once

#include <array>
#include <string>
#include <utility>

#include "engine/math/Color.h"
#include "engine/render/AlphaTarget.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/SortingPlacement.h"
#include "engine/render/SpriteTarget.h"
#include "engine/resources/AssetRefs.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

template <>
struct EnumNames<SpriteMaskInteraction> {
    static constexpr std::pair<std::string_view, SpriteMaskInteraction> values[] = {
        {"None", SpriteMaskInteraction::None},
        {"VisibleInsideMask", SpriteMaskInteraction::VisibleInsideMask},
        {"VisibleOutsideMask", SpriteMaskInteraction::VisibleOutsideMask}};
};

// Draws one sprite on its object's transform (position, rotation, scale, mirroring and shear of the whole
// parent chain). The size in world units is authored, or the SVG's own size at 100 pixels per unit;
// the pivot is the point of the sprite on the object's origin, (0,0) bottom-left, (1,1) top-right.
// An empty sprite draws nothing; a missing one draws the placeholder checker.
class SpriteRenderer : public Component, public Drawable, public AlphaTarget, public SpriteTarget {
public:
    static constexpr float kPixelsPerUnit = 100.0f;

    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        f.Add("sprite", &SpriteRenderer::m_Sprite)
            .Add("color", &SpriteRenderer::m_Color)
            .Add("flipX", &SpriteRenderer::m_FlipX)
            .Add("flipY", &SpriteRenderer::m_FlipY)
            .AddSetter("sortingLayer", &SpriteRenderer::SetSortingLayer)
            .AddSetter("sortingOrder", &SpriteRenderer::SetSortingOrder)
            .Add("size", &SpriteRenderer::m_Size)
            .Add("pivot", &SpriteRenderer::m_Pivot)
            .Add("material", &SpriteRenderer::m_Material)
            .Add("maskInteraction", &SpriteRenderer::m_MaskInteraction);
    }

    const SpriteRef& Sprite() const override { return m_Sprite; }
    void SetSprite(const SpriteRef& sprite) override { m_Sprite.name = sprite.name; }
    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& color) { m_Color = color; }
    float Alpha() const override { return m_Color.a; }
    void SetAlpha(float alpha) override { m_Color.a = alpha; }
    bool FlipX() const { return m_FlipX; }
    void SetFlipX(bool flip) { m_FlipX = flip; }
    bool FlipY() const { return m_FlipY; }
    void SetFlipY(bool flip) { m_FlipY = flip; }

    const std::string& SortingLayer() const { return m_Sorting.Layer(); }
    void SetSortingLayer(std::string layer) { m_Sorting.SetLayer(std::move(layer)); }
    int SortingOrder() const { return m_Sorting.Order(); }
    void SetSortingOrder(int order) { m_Sorting.SetOrder(order); }

    // {0, 0} = the sprite's authored size.
    Vec2 Size() const { return m_Size; }
    void SetSize(Vec2 size) { m_Size = size; }
    Vec2 Pivot() const { return m_Pivot; }
    void SetPivot(Vec2 pivot) { m_Pivot = pivot; }

    const Material& GetMaterial() const { return m_Material; }
    void SetMaterial(const Material& material) { m_Material = material; }
    // The flash blend of the material (what a flash tween drives).
    float FlashAmount() const { return m_Material.blend; }
    void SetFlashAmount(float amount) { m_Material.blend = amount; }

    SpriteMaskInteraction MaskInteraction() const { return m_MaskInteraction; }
    void SetMaskInteraction(SpriteMaskInteraction interaction) { m_MaskInteraction = interaction; }

    DrawOrder GetDrawOrder(const SortingLayers& layers) override { return m_Sorting.Resolve(layers); }
    void Draw(RenderContext& context) override;

private:
    void DrawPieces(RenderContext& context, const std::array<Vec2, 4>& corners, Vec2 pixelSize);
    void DrawOnce(RenderContext& context, const std::array<Vec2, 4>& corners, Vec2 pixelSize);

    SpriteRef m_Sprite;
    Color m_Color = Color::White();
    bool m_FlipX = false;
    bool m_FlipY = false;
    SortingPlacement m_Sorting;
    Vec2 m_Size;
    Vec2 m_Pivot{0.5f, 0.5f};
    Material m_Material;
    SpriteMaskInteraction m_MaskInteraction = SpriteMaskInteraction::None;
};

}  // namespace engine
