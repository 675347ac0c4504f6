#pragma once

#include <cstdint>

#include "engine/math/Affine2.h"
#include "engine/render/CameraView.h"
#include "engine/render/ScreenLayer.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class RectTransform;
class CanvasScaler;

// The root of a tree of rect transforms, drawn over the world in screen space in ascending sorting
// order (the renderer finds it as a screen layer while it is active and enabled). Switching the
// component off hides the canvas and its input without touching the objects, as panels need.
//
// A root canvas (no rect transform above it) takes the screen's size divided by its scaler's factor
// (1 without a CanvasScaler) and maps its canvas units onto the camera's view through its own Transform,
// so world positions of UI objects are world units. A canvas inside another canvas's tree (a nested
// canvas) is laid out as an ordinary rect and only draws separately, in its own order.
class Canvas final : public Component, public ScreenLayer {
public:
    template <class Self>
    static void DeclareFields(FieldSet<Self>& f) {
        f.Add("sortingOrder", &Canvas::m_SortingOrder).Add("renderMode", &Canvas::m_RenderMode);
    }

    int SortingOrder() const override { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    CanvasRenderMode RenderMode() const { return m_RenderMode; }
    void SetRenderMode(CanvasRenderMode mode) { m_RenderMode = mode; }

    void Draw(RenderContext& context) override;

    // The view the UI lays out against: the camera and output of the last frame drawn (or what the
    // driver set before the first one).
    const CameraView& View() const;
    // Pixels per canvas unit; a nested canvas uses its root's.
    float ScaleFactor();
    // The root canvas's size in canvas units.
    Vec2 CanvasSize();
    RectTransform& Rect();
    bool IsRootCanvas() const;
    // The canvas at the root of this one's tree (itself for a root canvas).
    Canvas& RootCanvas();
    // On, and not inside a canvas that is off.
    bool IsShown() const;

    // Root canvas space (origin at the screen centre, y up, canvas units) to screen pixels and back.
    Affine2 CanvasToScreen();
    Vec2 CanvasToScreenPoint(Vec2 canvasPoint);
    Vec2 ScreenToCanvasPoint(Vec2 screen);
    // Through the camera.
    Vec2 WorldToCanvas(Vec3 world);
    Vec3 CanvasToWorld(Vec2 canvasPoint, float z = 0.0f);

    // Brings the canvas in line with the current view and scaler; cheap when nothing changed.
    void Refresh();
    void MarkDirty() { m_Dirty = true; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SyncTransform(const CameraView& view, float scaleFactor);

    int m_SortingOrder = 0;
    CanvasRenderMode m_RenderMode = CanvasRenderMode::ScreenSpaceOverlay;

    RectTransform* m_Rect = nullptr;
    float m_ScaleFactor = 1.0f;
    Vec2 m_Size{};
    std::uint64_t m_ViewVersion = 0;
    const void* m_ParentSeen = nullptr;
    bool m_Dirty = true;
};

}  // namespace engine
