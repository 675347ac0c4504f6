/*
 * Turns the mask's world rectangle into a screen rectangle, from the transform's position and
 * scale and the camera view.
 */
#include "engine/render/SpriteMask.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

ScreenRect SpriteMask::ScreenBounds(const CameraView& view) const {
    const Transform& t = GetTransform();
    const Vec2 scale = t.LossyScale();
    const Vec2 half{std::abs(m_Size.x * scale.x) * 0.5f, std::abs(m_Size.y * scale.y) * 0.5f};
    const Vec2 center = t.Position().XY() + Vec2{m_Offset.x * scale.x, m_Offset.y * scale.y};
    const Vec2 a = view.WorldToScreen(center - half);
    const Vec2 b = view.WorldToScreen(center + half);
    // Sorted by min and abs, so the rectangle holds whichever way the view maps its axes.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace engine
