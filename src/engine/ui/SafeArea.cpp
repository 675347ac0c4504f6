#include "engine/ui/SafeArea.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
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

void SafeAreaOffset::Apply() {
    auto* rect = GetGameObject().GetComponent<RectTransform>();
    auto* canvas = GetGameObject().GetComponentInParent<Canvas>(true);
    if (!rect || !canvas) return;
    const InputSystem& input = GetRuntime().Input();
    const SafeInsets insets = input.GetSafeInsets();
    const float pixels = m_Edge == SafeEdge::Top ? insets.top : insets.bottom;
    const float scale = canvas->RootCanvas().ScaleFactor();
    const float offset = scale > 0.0f ? pixels / scale : 0.0f;
    if (offset == m_Applied) return;
    // Inward: down from the top edge, up from the bottom one.
    const float direction = m_Edge == SafeEdge::Top ? -1.0f : 1.0f;
    Vec2 position = rect->AnchoredPosition();
    position.y += direction * (offset - m_Applied);
    rect->SetAnchoredPosition(position);
    m_Applied = offset;
}

}  // namespace engine
