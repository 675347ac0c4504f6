#pragma once

#include "engine/scene/Component.h"

// On the game's camera: the play field is authored 7.2 world units wide (the 9:16 view of 12.8 units'
// height). A screen narrower than 9:16 keeps that width in view and shows more height instead, so the
// monster, its satellite ring and the knives stuck in them stay inside the screen's sides, as the UI
// keeps its 720-unit width on such screens. Wider screens keep the authored height.
class CameraFit : public engine::Component {
public:
    static constexpr float kFieldWidth = 7.2f;

    // The view height that keeps the field's width in view on an output of this size.
    static float ViewHeightFor(float outputWidth, float outputHeight);

protected:
    void Awake() override;
    void Update() override;
};
