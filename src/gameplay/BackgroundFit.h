#pragma once

#include "engine/scene/Component.h"

// Keeps the background sprite of its object covering the screen: the backgrounds are exactly the view's
// height at the reference 9:16; a wider screen scales them uniformly to cover its width, a narrower one
// (whose camera shows more height, CameraFit) to cover that height. Checks the
// screen's shape every frame and rescales only when it changed.
class BackgroundFit : public engine::Component {
public:
    static constexpr float kReferenceAspect = 720.0f / 1280.0f;

    // Fits again now (a new sprite was set).
    void Refit();

protected:
    void Update() override;

private:
    float m_Aspect = 0.0f;
};
