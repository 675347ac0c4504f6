/*
 * Draws a UI graphic as a tinted sprite or a plain colour quad in screen space. DrawGraphic takes
 * the resolved rect, narrows it to the sprite's proportions when asked, maps it to four screen
 * corners and stops if they are culled. It then fetches a raster large enough for the quad, and
 * CurrentFill decides whether the draw goes through the partial fill call or the corners are
 * passed on as they are.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderContext.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Rounds to whole pixels but returns at least 1, so a quad thinner than half a pixel still asks
// for a usable raster size.
int PixelExtent(float size) {
    return std::max(1, static_cast<int>(std::lround(size)));
}

// A rect-aligned quad as the renderer's pivot/size/rotation form; a mirrored quad draws flipped.
TextureDraw QuadToDraw(const std::array<Vec2, 4>& quad, const Color& color) {
    const Vec2 u = quad[1] - quad[0];
    const Vec2 v = quad[3] - quad[0];
    TextureDraw draw;
    draw.pivot = {0.0f, 0.0f};
    draw.size = {u.Length(), v.Length()};
    draw.color = color;
    // The cross product's sign tells whether the corners keep their winding. For a mirrored quad
    // with corner 0 at (10, 0), corner 1 at (0, 0) and corner 3 at (10, 5) it is -50, so the draw
    // starts at corner 1 with the edge reversed: rotation 0 and flipX.
    if (u.x * v.y - u.y * v.x >= 0.0f) {
        draw.position = quad[0];
        draw.rotation = -std::atan2(u.y, u.x) * kRadToDeg;
    } else {
        draw.position = quad[1];
        draw.rotation = -std::atan2(-u.y, -u.x) * kRadToDeg;
        draw.flipX = true;
    }
    return draw;
}

engine::FillMethod ToRenderFill(ImageFillMethod method) {
    switch (method) {
        case ImageFillMethod::Vertical:
            return engine::FillMethod::Vertical;
        case ImageFillMethod::Radial360:
            return engine::FillMethod::Radial360;
        default:
            return engine::FillMethod::Horizontal;
    }
}

}  // namespace

void Image::SetFillAmount(float amount) {
    m_FillAmount = Clamp01(amount);
}

bool Image::CurrentFill(ImageFill& out) const {
    // A full amount counts as no fill, so a complete bar takes the plain quad path.
    if (m_FillMethod == ImageFillMethod::None || m_FillAmount >= 1.0f) return false;
    out.method = ToRenderFill(m_FillMethod);
    out.origin = m_FillOrigin;
    out.amount = m_FillAmount;
    out.clockwise = m_FillClockwise;
    return true;
}

void Image::DrawGraphic(RenderContext& context, const UiDrawArgs& args) {
    const Color color = DrawColor(args);
    if (color.a <= 0.0f) return;
    // An amount of 0 hides the image only when a fill method is set; with None the amount is
    // ignored.
    if (m_FillMethod != ImageFillMethod::None && m_FillAmount <= 0.0f) return;

    UiRect r = Rect().ResolvedRect();
    if (m_PreserveAspect && !m_Sprite.Empty() && r.width > 0.0f && r.height > 0.0f) {
        const Vec2 authored = context.SpriteAuthoredSize(m_Sprite.name);
        if (authored.x > 0.0f && authored.y > 0.0f) {
            const float aspect = authored.x / authored.y;
            const Vec2 pivot = Rect().Pivot();
            // The pivot shares out the space left over. A 200 x 100 rect with a square sprite and
            // pivot x 0.5 becomes 100 wide and moves right by 50.
            if (r.width / r.height > aspect) {
                const float w = r.height * aspect;
                r.x += (r.width - w) * pivot.x;
                r.width = w;
            } else {
                const float h = r.width / aspect;
                r.y += (r.height - h) * pivot.y;
                r.height = h;
            }
        }
    }
    const auto quad = ScreenQuad(args.toScreen, r.x, r.y, r.x + r.width, r.y + r.height);
    if (Culled(context, quad)) return;

    // Stays null for an image without a sprite, which is then drawn in colour alone.
    SDL_Texture* texture = nullptr;
    if (!m_Sprite.Empty()) {
        float w = (quad[1] - quad[0]).Length();
        float h = (quad[3] - quad[0]).Length();
        // Rasterised in the sprite's own proportions, large enough to cover the quad, then stretched:
        // the cache keeps rasters of the sprite's aspect and finds them again every frame.
        const Vec2 authored = context.SpriteAuthoredSize(m_Sprite.name);
        if (authored.x > 0.0f && authored.y > 0.0f) {
            // The larger ratio wins so neither side falls short: a 100 x 50 quad with a 64 x 64
            // sprite asks for 100 x 100.
            const float cover = std::max(w / authored.x, h / authored.y);
            w = authored.x * cover;
            h = authored.y * cover;
        }
        texture = context.GetSprite(m_Sprite.name, PixelExtent(w), PixelExtent(h)).view.texture;
    }
    ImageFill fill;
    if (CurrentFill(fill))
        context.DrawTextureFilled(texture, QuadToDraw(quad, color), fill);
    else
        context.DrawQuad(texture, quad, UvRect{}, color);
}

}  // namespace engine
