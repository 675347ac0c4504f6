#pragma once

#include <string_view>

#include "engine/animation/AnimationEventListener.h"
#include "engine/scene/Component.h"

// On animated effect objects: the events placed in their authored clips act on the object. "Disable"
// (at the end of a clip) switches the object off, which frees a pooled effect for reuse.
class AnimatorEventController : public engine::Component, public engine::AnimationEventListener {
public:
    static constexpr std::string_view kDisableEvent = "Disable";

    // Switches its own object off.
    void Disable();

    void OnAnimationEvent(std::string_view name) override;
};
