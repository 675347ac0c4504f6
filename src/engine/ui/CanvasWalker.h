#pragma once

#include "engine/math/Vec.h"

namespace engine {

class Canvas;
class GameObject;
class RenderContext;
class RectTransform;

// Walks one canvas's tree top-down: resolves rects, applies dirty layouts, then draws graphics in
// hierarchy order (with group alpha and mask clipping), or finds the topmost raycast target under a
// screen point (reverse hierarchy order, rotation-aware, honouring masks and canvas groups). Nested
// canvases are left to themselves. Recursion on the stack only: nothing is allocated.
class CanvasWalker {
public:
    static void Draw(Canvas& canvas, RenderContext& context);
    // The object of the topmost graphic that receives input at `screen`, or null.
    static GameObject* Raycast(Canvas& canvas, Vec2 screen);
    // Resolves a rect against its parent's (null: no rect above it) as the walk reaches it.
    static void ResolveUnder(RectTransform& rect, RectTransform* parent);
};

}  // namespace engine
