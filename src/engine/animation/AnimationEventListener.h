#pragma once

#include <string_view>

namespace engine {

// Implemented by components that react to the named events of their object's animations.
class AnimationEventListener {
public:
    virtual ~AnimationEventListener() = default;
    virtual void OnAnimationEvent(std::string_view name) = 0;
};

}  // namespace engine
