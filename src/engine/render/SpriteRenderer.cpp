/*
 * Places a sprite's four corners on screen and draws the quad, clipped by the pass's masks. Draw
 * works out the corners and pixel size once; DrawPieces turns the mask interaction into a set of
 * clip rectangles, and DrawOnce issues the same quad under each one. Masks therefore never change
 * the geometry or the raster size requested, only which pixels show.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderContext.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

constexpr int kMaxPieces = 32;

// `piece` minus `hole` as up to four rectangles (above, below, left, right of the hole).
int Subtract(const ScreenRect& piece, const ScreenRect& hole, ScreenRect* out) {
    const ScreenRect overlap = piece.Intersect(hole);
    if (overlap.Empty()) {
        out[0] = piece;
        return 1;
    }
    int n = 0;
    auto add = [&](ScreenRect r) {
        if (!r.Empty()) out[n++] = r;
    };
    // The rows above and below take the piece's full width, left and right only the overlap's
    // rows, so no two results overlap. A 10 x 10 piece at the origin with a 2 x 2 hole at (4, 4)
    // gives 10 x 4 above and below, and 4 x 2 on each side.
    add({piece.x, piece.y, piece.w, overlap.y - piece.y});
    add({piece.x, overlap.Bottom(), piece.w, piece.Bottom() - overlap.Bottom()});
    add({piece.x, overlap.y, overlap.x - piece.x, overlap.h});
    add({overlap.Right(), overlap.y, piece.Right() - overlap.Right(), overlap.h});
    return n;
}

// The parts of `bounds` outside every mask; false when there are too many pieces to clip exactly.
int OutsidePieces(const ScreenRect& bounds, std::span<const ScreenRect> masks, ScreenRect* pieces) {
    int count = 1;
    pieces[0] = bounds;
    for (const ScreenRect& mask : masks) {
        ScreenRect next[kMaxPieces];
        int nextCount = 0;
        for (int i = 0; i < count; ++i) {
            // Subtract may write four rectangles, so room for four is required before each call;
            // -1 tells the caller to give up on exact clipping.
            if (nextCount + 4 > kMaxPieces) return -1;
            nextCount += Subtract(pieces[i], mask, next + nextCount);
        }
        std::copy(next, next + nextCount, pieces);
        count = nextCount;
    }
    return count;
}

ScreenRect Bounds(const std::array<Vec2, 4>& corners) {
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void SpriteRenderer::Draw(RenderContext& context) {
    if (m_Sprite.Empty() || m_Color.a <= 0.0f) return;
    const Vec2 authored = context.SpriteAuthoredSize(m_Sprite.name);
    // Both sides must be positive for the set size to count; otherwise both come from the authored
    // one, where 200 pixels make 2 units.
    const Vec2 size = (m_Size.x > 0.0f && m_Size.y > 0.0f) ? m_Size : authored / kPixelsPerUnit;
    const float left = -m_Pivot.x * size.x;
    const float right = (1.0f - m_Pivot.x) * size.x;
    const float bottom = -m_Pivot.y * size.y;
    const float top = (1.0f - m_Pivot.y) * size.y;
    const Affine2& toWorld = GetTransform().LocalToWorld();
    const std::array<Vec2, 4> corners{context.WorldToScreen(toWorld.Apply({left, top})),
                                      context.WorldToScreen(toWorld.Apply({right, top})),
                                      context.WorldToScreen(toWorld.Apply({right, bottom})),
                                      context.WorldToScreen(toWorld.Apply({left, bottom}))};
    // Lengths of the top and left edges, which unlike a bounding box do not grow as the sprite
    // turns.
    const Vec2 pixelSize{(corners[1] - corners[0]).Length(), (corners[3] - corners[0]).Length()};
    if (pixelSize.x < 0.5f || pixelSize.y < 0.5f) return;
    DrawPieces(context, corners, pixelSize);
}

void SpriteRenderer::DrawPieces(RenderContext& context, const std::array<Vec2, 4>& corners, Vec2 pixelSize) {
    const auto masks = context.MaskRects();
    switch (m_MaskInteraction) {
        case SpriteMaskInteraction::None:
            DrawOnce(context, corners, pixelSize);
            return;
        case SpriteMaskInteraction::VisibleInsideMask:
            // Without masks the loop never runs and nothing is drawn.
            for (const ScreenRect& mask : masks) {
                context.PushClip(mask);
                DrawOnce(context, corners, pixelSize);
                context.PopClip();
            }
            return;
        case SpriteMaskInteraction::VisibleOutsideMask: {
            ScreenRect pieces[kMaxPieces];
            const int count = OutsidePieces(Bounds(corners), masks, pieces);
            if (count < 0) return DrawOnce(context, corners, pixelSize);
            // The pieces are disjoint, so a translucent sprite is blended once per pixel. With no
            // masks the single piece is the sprite's whole bounds.
            for (int i = 0; i < count; ++i) {
                context.PushClip(pieces[i]);
                DrawOnce(context, corners, pixelSize);
                context.PopClip();
            }
            return;
        }
    }
}

void SpriteRenderer::DrawOnce(RenderContext& context, const std::array<Vec2, 4>& corners, Vec2 pixelSize) {
    // Rounded up, so a 40.2 pixel edge asks for 41.
    const int w = static_cast<int>(std::ceil(pixelSize.x));
    const int h = static_cast<int>(std::ceil(pixelSize.y));
    const SpriteTexture sprite = context.GetSprite(m_Sprite.name, w, h);
    UvRect uv;
    // Flipping swaps texture coordinates and leaves the corners alone, so the pivot does not move.
    if (m_FlipX) std::swap(uv.u0, uv.u1);
    if (m_FlipY) std::swap(uv.v0, uv.v1);
    Color color = m_Color;
    if (m_Material.kind == MaterialKind::Tinted) color = color * m_Material.color;
    context.DrawQuad(sprite.view.texture, corners, uv, color);
    if (m_Material.kind != MaterialKind::Flash || m_Material.blend <= 0.0f || sprite.missing) return;
    // Lerp toward the flash colour: a white silhouette tinted with it, over the sprite, at alpha = blend.
    const SpriteTexture silhouette = context.GetSpriteSilhouette(m_Sprite.name, w, h);
    // The sprite's own alpha scales the flash, so a fading sprite's flash fades too: alpha 0.5, an
    // opaque flash colour and blend 0.5 give 0.25.
    const Color flash =
        m_Material.color.WithAlpha(m_Color.a * m_Material.color.a * Clamp01(m_Material.blend));
    context.DrawQuad(silhouette.view.texture, corners, uv, flash);
}

}  // namespace engine
