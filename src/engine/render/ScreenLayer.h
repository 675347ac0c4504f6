#pragma once

namespace engine {

class RenderContext;

// Something drawn over the world in screen space: a UI canvas, the ad overlay, the debug overlay.
//
// Contract:
// - A Component that also derives from ScreenLayer is found by the renderer every frame while it is
//   active and enabled; nothing needs registering. Layers that are not components (drivers, overlays)
//   register with Renderer::AddScreenLayer and leave with RemoveScreenLayer.
// - After the world is drawn, layers draw in ascending SortingOrder(); equal orders keep hierarchy order
//   (registered layers come after scene layers of the same order).
// - Draw gets the frame's context: output size, camera conversions, sprite and text caches, draw calls
//   and the clip stack. A layer leaves the clip stack as it found it.
// - Draw may run more than once in a frame (again once sprites it asked for are made): it only draws,
//   and what it caches from the context (text measures) must be the same whichever call made it.
class ScreenLayer {
public:
    virtual ~ScreenLayer() = default;
    virtual int SortingOrder() const = 0;
    virtual void Draw(RenderContext& context) = 0;
};

}  // namespace engine
