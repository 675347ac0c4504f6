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
    return std::max(engine::CameraView::kDefaultViewHeight, kFieldWidth * outputHeight / outputWidth);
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
