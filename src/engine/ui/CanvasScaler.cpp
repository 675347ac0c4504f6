/*
 * Computes how many pixels a canvas unit covers, and marks the canvas on the same object dirty
 * when a setting changes.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vec2 screen, Vec2 reference, float match) {
    // The logarithms need positive ratios, so an empty or negative size falls back to a factor of
    // 1.
    if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
    const float t = std::clamp(match, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // Blending logarithms weighs opposite ratios evenly: ratios 2 and 0.5 at match 0.5 give 1,
    // where a plain average would give 1.25.
    return std::exp2(Lerp(logWidth, logHeight, t));
}

void CanvasScaler::SetReferenceResolution(Vec2 resolution) {
    m_ReferenceResolution = resolution;
    NotifyCanvas();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    m_Match = std::clamp(match, 0.0f, 1.0f);
    NotifyCanvas();
}

void CanvasScaler::NotifyCanvas() {
    if (Canvas* canvas = GetGameObject().GetComponent<Canvas>()) canvas->MarkDirty();
}

}  // namespace engine
