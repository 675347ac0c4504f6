#pragma once

#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

// Clips the descendants of its object to its rect (the screen-aligned box around it), for drawing and
// for input: a pager's off-page tiles neither show nor take taps.
class RectMask final : public Component {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    RectTransform* m_Rect = nullptr;
};

}  // namespace engine
