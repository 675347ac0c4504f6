/*
 * Derives the camera's view height from the output's shape, once in Awake and then in each Update,
 * writing it only when it differs.
 */
#include "gameplay/CameraFit.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/InputSystem.h"

float CameraFit::ViewHeightFor(const float outputWidth, const float outputHeight) {
    if (outputWidth <= 0.0f || outputHeight <= 0.0f) return engine::CameraView::kDefaultViewHeight;
    const float aspect = outputHeight / outputWidth;
    const float reference = engine::CameraView::kDefaultViewHeight / kFieldWidth;
    // 0 at the reference aspect, 1 at kNarrowAspect, clamped beyond; it blends the field width
    // between its two constants.
    const float t = std::clamp((aspect - reference) / (kNarrowAspect - reference), 0.0f, 1.0f);
    const float width = kFieldWidth + (kNarrowFieldWidth - kFieldWidth) * t;
    // Width times aspect is the height that shows exactly that width. At the reference aspect it
    // equals the default, so the height changes without a jump.
    return std::max(engine::CameraView::kDefaultViewHeight, width * aspect);
}

void CameraFit::Awake() {
    Update();
}

void CameraFit::Update() {
    auto* camera = GetGameObject().GetComponent<engine::Camera>();
    if (!camera) return;
    const engine::Renderer* renderer = GetRuntime().GetRenderer();
    const engine::Vec2 output = renderer ? renderer->OutputSize() : GetRuntime().Input().ScreenSize();
    const float height = ViewHeightFor(output.x, output.y);
    if (height != camera->ViewHeight()) camera->SetViewHeight(height);
}
