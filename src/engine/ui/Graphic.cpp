/*
 * Links a graphic to its object's rect and gives derived graphics their shared drawing steps: the
 * final colour, the corner quad on screen and a test against the current clip.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/render/RenderContext.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::Rect() {
    if (!m_Rect || m_Rect->IsDestroyed()) m_Rect = &RectTransform::Of(GetGameObject());
    return *m_Rect;
}

void Graphic::Awake() {
    RectTransform& rect = Rect();
    // The first graphic keeps the slot. A later one returns unregistered, and the canvas walk,
    // which reaches graphics through the rect, passes it by.
    if (rect.m_Graphic && rect.m_Graphic != this && !rect.m_Graphic->IsDestroyed()) {
        spdlog::warn("UI object \"{}\" has two graphics; only the first one draws", GetGameObject().Path());
        return;
    }
    rect.m_Graphic = this;
}

void Graphic::OnDestroy() {
    // A graphic turned away in Awake has its rect cached too, so the last check keeps its
    // destruction from unregistering the one that draws.
    if (m_Rect && !m_Rect->IsDestroyed() && m_Rect->m_Graphic == this) m_Rect->m_Graphic = nullptr;
}

Color Graphic::DrawColor(const UiDrawArgs& args) const {
    Color c = m_Color * m_Tint;
    c.a *= args.groupAlpha;
    return c;
}

std::array<Vec2, 4> Graphic::ScreenQuad(const Affine2& m, float x0, float y0, float x1, float y1) {
    return {m.Apply({x0, y1}), m.Apply({x1, y1}), m.Apply({x1, y0}), m.Apply({x0, y0})};
}

bool Graphic::Culled(const RenderContext& context, const std::array<Vec2, 4>& quad) {
    float minX = quad[0].x, maxX = quad[0].x, minY = quad[0].y, maxY = quad[0].y;
    for (const Vec2& p : quad) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const ScreenRect clip = context.CurrentClip();
    // Compares bounding boxes, so a rotated quad may be kept although none of it shows, while one
    // that merely touches the clip's edge is not culled.
    return clip.Empty() || maxX < clip.x || maxY < clip.y || minX > clip.Right() || minY > clip.Bottom();
}

}  // namespace engine
