/*
 * Turns the output's shape into one uniform scale, caching the aspect so an unchanged shape
 * returns early.
 */
#include "gameplay/BackgroundFit.h"

#include <algorithm>

#include "engine/math/Vec.h"
#include "engine/render/CameraView.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Transform.h"
#include "gameplay/CameraFit.h"

void BackgroundFit::Refit() {
    // A positive aspect never equals 0, so this gets Update past its early return.
    m_Aspect = 0.0f;
    Update();
}

void BackgroundFit::Update() {
    const engine::Renderer* renderer = GetRuntime().GetRenderer();
    const engine::Vec2 output = renderer ? renderer->OutputSize() : engine::Vec2{540.0f, 960.0f};
    if (output.y <= 0.0f) return;
    const float aspect = output.x / output.y;
    if (aspect == m_Aspect) return;
    m_Aspect = aspect;
    // The camera shows more height than authored on screens narrower than 9:16 (CameraFit).
    const float taller =
        CameraFit::ViewHeightFor(output.x, output.y) / engine::CameraView::kDefaultViewHeight;
    // The largest need wins, never below 1: a 3:4 screen's width term is 0.75 / 0.5625 = 1.33.
    const float scale = std::max({1.0f, aspect / kReferenceAspect, taller});
    GetTransform().SetLocalScale({scale, scale, 1.0f});
}
