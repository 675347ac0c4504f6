#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Affine2.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas;
class Graphic;
class RectMask;
class CanvasGroup;
class LayoutGroup;

// The rectangle of a UI object, laid out against its parent's rectangle: anchors (fractions of the
// parent rect), a pivot (a fraction of this rect), a size delta (added to the anchors' span) and an
// anchored position (the pivot's offset from the anchors' reference point), all in canvas units.
//
// The object's Transform stays the truth for rotation and scale and carries the position too: its local
// position is the pivot's position in the parent rect's space (origin at the parent's pivot), kept in
// step with the anchored position. Moving the Transform directly (a tween of the local position, a world
// position from gameplay) is picked up as a new anchored position at the next resolve; a change of the
// parent's size keeps the anchored position and moves the Transform. When a rect first resolves, its
// anchored position (0 unless set) places it, unless its Transform was already moved off the parent's
// origin (an object placed before it got its rect), which is then taken over. Under a canvas, Transform
// world positions are world units (the canvas maps canvas units onto the camera's view).
//
// Rects resolve lazily (when read, and top-down before each draw and hit test) and cache their result;
// a steady frame recomputes nothing and allocates nothing.
class RectTransform final : public Component {
public:
    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        f.Add("anchorMin", &RectTransform::m_AnchorMin)
            .Add("anchorMax", &RectTransform::m_AnchorMax)
            .Add("pivot", &RectTransform::m_Pivot)
            .Add("sizeDelta", &RectTransform::m_SizeDelta)
            .AddSetter("anchoredPosition", &RectTransform::SetAnchoredPosition);
    }

    // The object's rect transform, added when it has none.
    static RectTransform& Of(GameObject& object);

    Vec2 AnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vec2 anchor);
    Vec2 AnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vec2 anchor);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return m_Pivot; }
    void SetPivot(Vec2 pivot);
    Vec2 SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vec2 sizeDelta);

    Vec2 AnchoredPosition();
    void SetAnchoredPosition(Vec2 position);
    // With the Transform's local z (the depth a UI object sits at).
    Vec3 AnchoredPosition3D();
    void SetAnchoredPosition3D(Vec3 position);
    float AnchoredX() { return AnchoredPosition().x; }
    void SetAnchoredX(float x);
    float AnchoredY() { return AnchoredPosition().y; }
    void SetAnchoredY(float y);

    // The rect in its own space (origin at the pivot), and its size, in canvas units.
    UiRect Rect();
    Vec2 Size() { return Rect().Size(); }
    // Sets the size delta so the rect gets this size with the current anchors.
    void SetSize(Vec2 size);
    // Anchors, size delta and anchored position at once (what layouts do), resolving once.
    void Place(Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta, Vec2 anchoredPosition);

    // Corners lower-left, upper-left, upper-right, lower-right, with rotation and scale.
    std::array<Vec2, 4> CanvasCorners();
    std::array<Vec2, 4> ScreenCorners();
    std::array<Vec3, 4> WorldCorners();
    // The screen-aligned box around the screen corners.
    ScreenRect ScreenBounds();
    // The pivot in the root canvas's space (origin at the screen centre, y up).
    Vec2 CanvasPosition();
    // The rect's centre in screen pixels.
    Vec2 ScreenCenter();

    // From this rect's space to the root canvas's space (and on to screen pixels).
    Affine2 LocalToCanvas();
    Affine2 LocalToScreen();
    // A screen point in this rect's space; false when the rect is collapsed (a zero scale) or off any
    // canvas.
    bool ScreenToLocal(Vec2 screen, Vec2& local);
    // A world point seen through the camera, in this rect's space.
    bool WorldToLocal(Vec3 world, Vec2& local);
    // Rotation-aware: the point lies inside the rotated, scaled rect.
    bool ContainsScreenPoint(Vec2 screen);

    // The canvas at the root of this rect's tree (null when it is under none).
    Canvas* RootCanvas();
    RectTransform* ParentRect() const;

    // A drawing-only scale about the pivot (a button's press punch): the rect, its input area and its
    // Transform do not change.
    float VisualScale() const { return m_VisualScale; }
    void SetVisualScale(float scale) { m_VisualScale = scale; }

    // Resolves this rect and its parents now.
    void ForceResolve() { EnsureResolved(); }
    // The rect as last resolved, without resolving again: for graphics while the canvas draws them.
    const UiRect& ResolvedRect() const { return m_Rect; }

    // The UI parts on this object, registered by those components when they wake.
    Graphic* GetGraphic() const { return m_Graphic; }
    RectMask* GetMask() const { return m_Mask; }
    CanvasGroup* GetGroup() const { return m_Group; }
    LayoutGroup* GetLayout() const { return m_Layout; }
    Canvas* GetOwnCanvas() const { return m_OwnCanvas; }

protected:
    void Awake() override;

private:
    friend class Canvas;
    friend class CanvasWalker;
    friend class Graphic;
    friend class RectMask;
    friend class CanvasGroup;
    friend class LayoutGroup;

    // Resolves up the parent chain. Reads also let the layouts above place this rect first; setters
    // do not, so building a laid-out list does not lay it out again at every step.
    void EnsureResolved(bool applyLayouts = true);
    // Against an already resolved parent rect.
    void ResolveAgainst(const RectTransform& parent);
    void ResolveAgainst(const UiRect& parentRect, std::uint32_t parentVersion, const void* parentId);
    // As the root of a canvas: the canvas's size, centred on its origin; the canvas drives the Transform.
    void ResolveAsCanvasRoot(Vec2 canvasSize);
    void SyncPosition();
    void WritePosition();
    void GeometryChanged();
    // The canvas whose root this object is, or null.
    Canvas* OwnRootCanvas() const;

    Vec2 m_AnchorMin{0.5f, 0.5f};
    Vec2 m_AnchorMax{0.5f, 0.5f};
    Vec2 m_Pivot{0.5f, 0.5f};
    Vec2 m_SizeDelta{100.0f, 100.0f};
    Vec2 m_AnchoredPosition{};

    UiRect m_Rect{};
    Vec2 m_AnchorReference{};
    // Bumped whenever m_Rect changes, so children know to resolve again.
    std::uint32_t m_Version = 1;
    std::uint32_t m_ParentVersion = 0;
    const void* m_ParentSeen = nullptr;
    bool m_GeometryDirty = true;
    bool m_CanvasRoot = false;
    // The Transform's local position as last written or adopted; anything else is an outside move.
    bool m_PositionKnown = false;
    Vec3 m_SyncedLocal{};
    float m_VisualScale = 1.0f;

    Graphic* m_Graphic = nullptr;
    RectMask* m_Mask = nullptr;
    CanvasGroup* m_Group = nullptr;
    LayoutGroup* m_Layout = nullptr;
    Canvas* m_OwnCanvas = nullptr;
};

// The local matrix of a transform (position, rotation, scale), as UI trees compose it.
Affine2 LocalMatrix(const Transform& transform);

}  // namespace engine
