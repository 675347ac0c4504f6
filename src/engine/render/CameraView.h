#pragma once

#include "engine/math/Vec.h"

namespace engine {

// What an orthographic camera sees, mapped onto an output of `outputSize` pixels: `viewHeight` world
// units of height centred on `center`; the width follows the output's aspect. World y is up, screen y
// down.
struct CameraView {
    static constexpr float kDefaultViewHeight = 12.8f;
    // The clear colour when no camera says otherwise (0x1B1B2F, a deep blue-black).
    static constexpr float kDefaultBackground[3] = {0x1B / 255.0f, 0x1B / 255.0f, 0x2F / 255.0f};

    Vec2 center;
    float viewHeight = kDefaultViewHeight;
    Vec2 outputSize{540.0f, 960.0f};

    float PixelsPerUnit() const { return viewHeight > 0.0f ? outputSize.y / viewHeight : 0.0f; }
    float ViewWidth() const { return outputSize.y > 0.0f ? viewHeight * outputSize.x / outputSize.y : 0.0f; }

    Vec2 WorldToScreen(Vec2 world) const {
        const float ppu = PixelsPerUnit();
        return {outputSize.x * 0.5f + (world.x - center.x) * ppu,
                outputSize.y * 0.5f - (world.y - center.y) * ppu};
    }
    Vec2 ScreenToWorld(Vec2 screen) const {
        const float ppu = PixelsPerUnit();
        if (ppu <= 0.0f) return center;
        return {center.x + (screen.x - outputSize.x * 0.5f) / ppu,
                center.y - (screen.y - outputSize.y * 0.5f) / ppu};
    }
};

}  // namespace engine
