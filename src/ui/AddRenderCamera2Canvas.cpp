/*
 * Once, at start, sets the canvas scaler's match from the shape of the screen, or leaves it alone.
 */
#include "ui/AddRenderCamera2Canvas.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputSystem.h"

bool AddRenderCamera2Canvas::MatchesHeight(const float screenWidth, const float screenHeight) {
    // The width test comes first so a zero width is never divided by. A 1536 x 2048 screen gives
    // 1.33 and matches the height; 1080 x 1920 gives 1.78 and does not.
    return screenWidth > 0.0f && screenHeight / screenWidth < kWideRatio;
}

void AddRenderCamera2Canvas::Start() {
    auto* scaler = GetGameObject().GetComponent<engine::CanvasScaler>();
    const engine::Vec2 screen = GetRuntime().Input().ScreenSize();
    if (scaler && MatchesHeight(screen.x, screen.y)) scaler->SetMatchWidthOrHeight(1.0f);
}
