#pragma once

#include "engine/scene/Component.h"

// On a panel's canvas: on screens taller than 2.1 (height / width above 2.1, 9:19.5 phones), the canvas
// scaler matches the width fully, so nothing of the 720-unit-wide layout is cut off at the sides. Other
// screens keep the authored match.
class FixResolution : public engine::Component {
public:
    static constexpr float kTallRatio = 2.1f;

    // Whether a screen of this size makes the scaler match the width.
    static bool MatchesWidth(float screenWidth, float screenHeight);

protected:
    void Start() override;
};
