/*
 * Keeps a canvas's size, scale and transform in step with the camera view, and converts points
 * between canvas, screen and world space. Refresh works lazily: it compares a dirty flag, the
 * input system's view version and the parent last seen, and recomputes a root canvas only on a
 * difference. The conversions go through ScaleFactor, which refreshes the root first. Draw hands
 * the frame's camera to the input system before refreshing, because Refresh reads the view from
 * there.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/RenderContext.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::Awake() {
    RectTransform& rect = Rect();
    rect.m_OwnCanvas = this;
    m_Dirty = true;
    rect.ForceResolve();
    GetRuntime().Input().NoteCanvasChange();
}

void Canvas::OnEnable() {
    GetRuntime().Input().AddLiveCanvas(*this);
}

void Canvas::OnDisable() {
    GetRuntime().Input().RemoveLiveCanvas(*this);
}

void Canvas::OnDestroy() {
    GetRuntime().Input().NoteCanvasChange();
    // The rect may already be gone or linked to another canvas, so the link is cleared only while
    // it still points here.
    if (m_Rect && !m_Rect->IsDestroyed() && m_Rect->m_OwnCanvas == this) m_Rect->m_OwnCanvas = nullptr;
}

RectTransform& Canvas::Rect() {
    if (!m_Rect || m_Rect->IsDestroyed()) m_Rect = &RectTransform::Of(GetGameObject());
    return *m_Rect;
}

const CameraView& Canvas::View() const {
    return GetRuntime().Input().View();
}

bool Canvas::IsRootCanvas() const {
    const GameObject* parent = GetGameObject().Parent();
    // Only the immediate parent counts: a plain object without a rect between two canvases makes
    // the lower one a root.
    return !parent || !parent->GetComponent<RectTransform>();
}

Canvas& Canvas::RootCanvas() {
    if (IsRootCanvas()) return *this;
    Canvas* root = Rect().RootCanvas();
    return root ? *root : *this;
}

bool Canvas::IsShown() const {
    if (!IsActiveAndEnabled()) return false;
    for (const GameObject* o = GetGameObject().Parent(); o; o = o->Parent())
        if (const Canvas* above = o->GetComponent<Canvas>(); above && !above->Enabled()) return false;
    return true;
}

void Canvas::Refresh() {
    RectTransform& rect = Rect();
    if (!IsRootCanvas()) {
        rect.EnsureResolved();
        return;
    }
    const InputSystem& input = GetRuntime().Input();
    const GameObject* parent = GetGameObject().Parent();
    // The parent is compared because moving under another one changes the local scale that
    // SyncTransform has to write.
    if (!m_Dirty && m_ViewVersion == input.ViewVersion() && parent == m_ParentSeen && rect.m_CanvasRoot)
        return;
    const CameraView& view = input.View();
    const CanvasScaler* scaler = GetGameObject().GetComponent<CanvasScaler>();
    m_ScaleFactor = scaler ? scaler->ScaleFactorFor(view.outputSize) : 1.0f;
    // The negated comparison catches NaN as well as zero and negative factors, any of which would
    // spoil the division below.
    if (!(m_ScaleFactor > 0.0f)) m_ScaleFactor = 1.0f;
    // An output of 1080 by 1920 at factor 1.5 gives a canvas of 720 by 1280 units.
    m_Size = view.outputSize / m_ScaleFactor;
    rect.ResolveAsCanvasRoot(m_Size);
    SyncTransform(view, m_ScaleFactor);
    m_Dirty = false;
    m_ViewVersion = input.ViewVersion();
    m_ParentSeen = parent;
}

void Canvas::SyncTransform(const CameraView& view, float scaleFactor) {
    // World units per canvas unit: 0.01 at the reference resolution with the default camera.
    const float ppu = view.PixelsPerUnit();
    const float k = ppu > 0.0f ? scaleFactor / ppu : 0.01f;
    Transform& t = GetTransform();
    const GameObject* parent = GetGameObject().Parent();
    if (!parent) {
        const Vec3 local = t.LocalPosition();
        // Each setter runs only on a difference, so a transform already in place is left
        // untouched. The z position is kept as it was set.
        if (local.XY() != view.center) t.SetLocalPosition({view.center, local.z});
        if (t.LocalRotation() != 0.0f) t.SetLocalRotation(0.0f);
        const Vec3 scale{k, k, 1.0f};
        if (t.LocalScale() != scale) t.SetLocalScale(scale);
        return;
    }
    const Vec3 world = t.Position();
    if (world.XY() != view.center) t.SetPosition({view.center, world.z});
    if (t.Rotation() != 0.0f) t.SetRotation(0.0f);
    const Vec2 above = parent->GetTransform().LossyScale();
    // Divides out the parent's scale so the canvas ends up at k in the world: with k = 0.01 under
    // a parent scaled by 2, the local scale is 0.005. An axis the parent scales to zero takes k
    // itself, avoiding a division by zero.
    const Vec3 scale{above.x != 0.0f ? k / above.x : k, above.y != 0.0f ? k / above.y : k, 1.0f};
    if (t.LocalScale() != scale) t.SetLocalScale(scale);
}

float Canvas::ScaleFactor() {
    Canvas& root = RootCanvas();
    root.Refresh();
    return root.m_ScaleFactor;
}

Vec2 Canvas::CanvasSize() {
    Canvas& root = RootCanvas();
    root.Refresh();
    return root.m_Size;
}

Affine2 Canvas::CanvasToScreen() {
    const float sf = ScaleFactor();
    const Vec2 out = View().outputSize;
    // The negative y scale turns canvas y up into screen y down, and the offset puts the origin at
    // the screen centre. At factor 1.5 on 1080 by 1920, canvas point (100, 200) lands on pixel
    // (690, 660).
    return {sf, 0.0f, 0.0f, -sf, out.x * 0.5f, out.y * 0.5f};
}

Vec2 Canvas::CanvasToScreenPoint(Vec2 canvasPoint) {
    return CanvasToScreen().Apply(canvasPoint);
}

Vec2 Canvas::ScreenToCanvasPoint(Vec2 screen) {
    return CanvasToScreen().Inverse().Apply(screen);
}

Vec2 Canvas::WorldToCanvas(Vec3 world) {
    return ScreenToCanvasPoint(View().WorldToScreen(world.XY()));
}

Vec3 Canvas::CanvasToWorld(Vec2 canvasPoint, float z) {
    return {View().ScreenToWorld(CanvasToScreenPoint(canvasPoint)), z};
}

void Canvas::Draw(RenderContext& context) {
    GetRuntime().Input().SetView(context.Camera());
    if (!IsRootCanvas() && !IsShown()) return;
    Refresh();
    CanvasWalker::Draw(*this, context);
}

}  // namespace engine
