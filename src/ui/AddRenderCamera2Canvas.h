#pragma once

#include "engine/scene/Component.h"

// On a panel's canvas: on screens wider than 1.6 (height / width below 1.6, a tablet's 3:4 for one),
// the canvas scaler matches the height fully, so the portrait layout keeps its full height and gains
// room at the sides. Other screens keep the authored match.
class AddRenderCamera2Canvas : public engine::Component {
public:
    static constexpr float kWideRatio = 1.6f;

    // Whether a screen of this size makes the scaler match the height.
    static bool MatchesHeight(float screenWidth, float screenHeight);

protected:
    void Start() override;
};
