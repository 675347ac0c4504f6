/*
 * Once, at start, switches the canvas scaler to width matching on very tall screens.
 */
#include "ui/FixResolution.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputSystem.h"

bool FixResolution::MatchesWidth(const float screenWidth, const float screenHeight) {
    // A zero width counts as not tall and is never divided by. A 1080 x 2340 screen gives 2.17 and
    // matches the width; 1080 x 1920 gives 1.78 and does not.
    return screenWidth > 0.0f && screenHeight / screenWidth > kTallRatio;
}

void FixResolution::Start() {
    auto* scaler = GetGameObject().GetComponent<engine::CanvasScaler>();
    const engine::Vec2 screen = GetRuntime().Input().ScreenSize();
    if (scaler && MatchesWidth(screen.x, screen.y)) scaler->SetMatchWidthOrHeight(0.0f);
}
