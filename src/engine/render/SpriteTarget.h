#pragma once

#include "engine/resources/AssetRefs.h"

namespace engine {

// Anything that shows a sprite an animation track may swap: sprite renderers here, UI images in the UI
// toolkit.
class SpriteTarget {
public:
    virtual ~SpriteTarget() = default;
    virtual const SpriteRef& Sprite() const = 0;
    virtual void SetSprite(const SpriteRef& sprite) = 0;
};

}  // namespace engine
