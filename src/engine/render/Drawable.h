#pragma once

namespace engine {

class RenderContext;
class SortingLayers;

// Where a world drawable sorts: sorting layer (its position in SortingLayers), then order in layer, then
// hierarchy order.
struct DrawOrder {
    int layer = 0;
    int order = 0;
};

// A component drawn in world space (sprites, particles). The renderer finds active and enabled ones by
// walking the scene each frame. Draw may run more than once in a frame (again once sprites it asked
// for are made); it only draws, and keeps no state that a second call would change.
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual DrawOrder GetDrawOrder(const SortingLayers& layers) = 0;
    virtual void Draw(RenderContext& context) = 0;
};

}  // namespace engine
