#pragma once

#include "engine/scene/Component.h"

// On the game's camera: the play field is authored 7.2 world units wide (the 9:16 view of 12.8 units'
// height). A screen narrower than 9:16 keeps that width in view and shows more height instead, so the
// monster, its satellite ring and the knives stuck in them stay inside the screen's sides, as the UI
// keeps its 720-unit width on such screens. A knife stuck in a satellite at the side of the ring just
// reaches the sides of the 9:16 view, so the width kept grows on the way to 9:19.5 phones, where a
// margin of 0.2 units shows on each side. Wider screens keep the authored height.
class CameraFit : public engine::Component {
public:
    static constexpr float kFieldWidth = 7.2f;
    static constexpr float kNarrowFieldWidth = 7.6f;
    static constexpr float kNarrowAspect = 19.5f / 9.0f;  // height over width

    // The view height that keeps the field's width in view on an output of this size.
    static float ViewHeightFor(float outputWidth, float outputHeight);

protected:
    void Awake() override;
    void Update() override;
};
