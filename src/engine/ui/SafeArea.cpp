/*
 * Moves or shrinks a rect by the insets of its screen edges. Each frame Apply turns those insets
 * from pixels into canvas units, compares them with m_Top and m_Bottom, the amounts already
 * applied, and adds just the difference. A position or size set elsewhere is therefore built upon,
 * not overwritten.
 */
#include "engine/ui/SafeArea.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
constexpr float kTallAspect = 2.0f;
constexpr float kNotchShare = 0.05f;
constexpr float kHomeBarShare = 0.025f;
}  // namespace

SafeInsets DefaultSafeInsets(const Vec2 outputSize) {
    // The width test comes first, so a zero width never divides. 1080 x 2400 has a ratio of 2.22
    // and gets insets of 120 and 60 pixels.
    if (outputSize.x <= 0.0f || outputSize.y / outputSize.x <= kTallAspect) return {};
    return {outputSize.y * kNotchShare, outputSize.y * kHomeBarShare};
}

void SafeAreaOffset::Awake() {
    Apply();
}

// Every frame: the canvas's scale can change without the view changing (a scaler's match set later).
void SafeAreaOffset::Update() {
    Apply();
}

Canvas* SafeAreaOffset::CanvasAbove() {
    const std::uint64_t hierarchy = GetScene().HierarchyVersion();
    const std::uint64_t canvases = GetRuntime().Input().CanvasVersion();
    // Both stored versions start at all ones, which makes the first call look the canvas up.
    if (hierarchy != m_HierarchyVersion || canvases != m_CanvasVersion) {
        m_Canvas = GetGameObject().GetComponentInParent<Canvas>(true);
        m_HierarchyVersion = hierarchy;
        m_CanvasVersion = canvases;
    }
    return m_Canvas;
}

void SafeAreaOffset::Apply() {
    auto* rect = GetGameObject().GetComponent<RectTransform>();
    Canvas* canvas = CanvasAbove();
    if (!rect || !canvas) return;
    const float scale = canvas->RootCanvas().ScaleFactor();
    if (scale <= 0.0f) return;
    const SafeInsets insets = GetRuntime().Input().GetSafeInsets();
    const float top = m_Edge == SafeEdge::Bottom ? 0.0f : insets.top / scale;
    const float bottom = m_Edge == SafeEdge::Top ? 0.0f : insets.bottom / scale;
    const float downTop = top - m_Top;
    const float upBottom = bottom - m_Bottom;
    if (downTop == 0.0f && upBottom == 0.0f) return;
    Vec2 position = rect->AnchoredPosition();
    if (rect->AnchorMin().y != rect->AnchorMax().y) {
        Vec2 size = rect->SizeDelta();
        size.y -= downTop + upBottom;
        // Keeps the edge without a change in place whatever the pivot. With pivot 0.5, downTop 40
        // and upBottom 0, the height loses 40 and the position 20: the top edge drops by 40, the
        // bottom edge stays.
        position.y += (1.0f - rect->Pivot().y) * (downTop + upBottom) - downTop;
        rect->SetSizeDelta(size);
    } else {
        position.y += upBottom - downTop;
    }
    rect->SetAnchoredPosition(position);
    m_Top = top;
    m_Bottom = bottom;
}

}  // namespace engine
