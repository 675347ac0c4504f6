/*
 * Resolves rects from the root down and keeps each in step with its Transform. Reads go through
 * EnsureResolved(), which resolves the parent, lets the parent's layout place this rect, then
 * calls ResolveAgainst() to recompute what is stale. SyncPosition() follows and decides whether
 * the anchored position or the Transform wins, using m_SyncedLocal to recognise outside moves. The
 * coordinate queries resolve first, then combine local matrices up to the canvas root.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

Affine2 LocalMatrix(const Transform& transform) {
    const Vec3 p = transform.LocalPosition();
    const Vec3 s = transform.LocalScale();
    return Affine2::FromTRS(p.XY(), transform.LocalRotation(), {s.x, s.y});
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (RectTransform* existing = object.GetComponent<RectTransform>()) return *existing;
    return object.AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    EnsureResolved(false);
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
    m_AnchorMin = anchor;
    GeometryChanged();
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
    m_AnchorMax = anchor;
    GeometryChanged();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    m_AnchorMin = min;
    m_AnchorMax = max;
    GeometryChanged();
}

void RectTransform::SetPivot(Vec2 pivot) {
    m_Pivot = pivot;
    GeometryChanged();
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    m_SizeDelta = sizeDelta;
    GeometryChanged();
}

// The first resolve adopts a pending outside move against the cached anchor reference, before the
// new geometry replaces it. If new anchors shift the reference from 0 to -100 after the Transform
// was moved to x 30, the anchored x becomes 30 and the Transform goes to -70; with one resolve it
// would become 130 and the Transform would stay put.
void RectTransform::GeometryChanged() {
    // Resolved at once, so this object's Transform is right immediately; children follow when read.
    EnsureResolved(false);
    m_GeometryDirty = true;
    EnsureResolved(false);
}

Vec2 RectTransform::AnchoredPosition() {
    EnsureResolved();
    return m_AnchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    // Brings m_AnchorReference up to date and absorbs any outside move, which the given position
    // then overrides.
    EnsureResolved(false);
    m_AnchoredPosition = position;
    WritePosition();
}

Vec3 RectTransform::AnchoredPosition3D() {
    return {AnchoredPosition(), GetTransform().LocalPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vec3 position) {
    SetAnchoredPosition(position.XY());
    Transform& transform = GetTransform();
    const Vec3 local = transform.LocalPosition();
    if (local.z != position.z) transform.SetLocalPosition({local.XY(), position.z});
    // SyncPosition() compares z as well, so without this the new depth would look like an outside
    // move.
    m_SyncedLocal = transform.LocalPosition();
}

void RectTransform::SetAnchoredX(float x) {
    SetAnchoredPosition({x, AnchoredPosition().y});
}

void RectTransform::SetAnchoredY(float y) {
    SetAnchoredPosition({AnchoredPosition().x, y});
}

UiRect RectTransform::Rect() {
    EnsureResolved();
    return m_Rect;
}

void RectTransform::SetSize(Vec2 size) {
    // Read first, since resolving may let a layout rewrite m_SizeDelta. With an anchor span of 200
    // and a delta of -20 the size is 180; asking for 150 makes the delta -50.
    const Vec2 current = Size();
    SetSizeDelta(m_SizeDelta + (size - current));
}

void RectTransform::Place(Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta, Vec2 anchoredPosition) {
    // Absorbs an outside move now; otherwise the resolve below would adopt it over the given
    // anchored position.
    EnsureResolved(false);
    m_AnchorMin = anchorMin;
    m_AnchorMax = anchorMax;
    m_SizeDelta = sizeDelta;
    m_AnchoredPosition = anchoredPosition;
    m_GeometryDirty = true;
    EnsureResolved(false);
    WritePosition();
}

RectTransform* RectTransform::ParentRect() const {
    const GameObject* parent = GetGameObject().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::OwnRootCanvas() const {
    // A canvas below another rect is not a root and resolves like an ordinary rect.
    if (ParentRect()) return nullptr;
    return GetGameObject().GetComponent<Canvas>();
}

void RectTransform::EnsureResolved(bool applyLayouts) {
    if (RectTransform* parent = ParentRect()) {
        parent->EnsureResolved(applyLayouts);
        // The parent's layout may place this rect.
        if (applyLayouts && parent->m_Layout && parent->m_Layout->IsActiveAndEnabled())
            parent->m_Layout->ApplyIfNeeded();
        ResolveAgainst(*parent);
        return;
    }
    if (Canvas* canvas = OwnRootCanvas()) {
        canvas->Refresh();
        return;
    }
    // With neither a parent rect nor a canvas, the anchors span nothing and the size delta alone
    // gives the size.
    ResolveAgainst(UiRect{}, 0, nullptr);
}

void RectTransform::ResolveAgainst(const RectTransform& parent) {
    ResolveAgainst(parent.m_Rect, parent.m_Version, &parent);
}

void RectTransform::ResolveAgainst(const UiRect& parentRect, std::uint32_t parentVersion,
                                   const void* parentId) {
    // The parent's identity is checked besides its version, because two parents can have equal
    // versions. A former canvas root must also drop the canvas-sized rect it still holds.
    if (m_GeometryDirty || m_CanvasRoot || parentVersion != m_ParentVersion || parentId != m_ParentSeen) {
        // On x, for a parent from -100 to 100, anchors 0.25 and 0.75, size delta 20 and pivot
        // 0.25: the anchors fall at -50 and 50, the width is 120, the rect starts at -30 and the
        // reference is -50 + 0.25 * 100 = -25.
        const Vec2 min = parentRect.Min() + Scale(parentRect.Size(), m_AnchorMin);
        const Vec2 max = parentRect.Min() + Scale(parentRect.Size(), m_AnchorMax);
        const Vec2 size = (max - min) + m_SizeDelta;
        const UiRect rect{-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
        m_AnchorReference = min + Scale(max - min, m_Pivot);
        // The version moves only when the rect really differs, so an equal result does not make
        // the children recompute.
        if (!(rect == m_Rect)) {
            m_Rect = rect;
            ++m_Version;
        }
        m_GeometryDirty = false;
        m_CanvasRoot = false;
        m_ParentVersion = parentVersion;
        m_ParentSeen = parentId;
    }
    // Runs even when the rect was up to date, since a moved Transform changes no version.
    SyncPosition();
}

void RectTransform::ResolveAsCanvasRoot(Vec2 canvasSize) {
    const UiRect rect{-canvasSize.x * 0.5f, -canvasSize.y * 0.5f, canvasSize.x, canvasSize.y};
    if (!(rect == m_Rect) || !m_CanvasRoot) {
        m_Rect = rect;
        ++m_Version;
    }
    m_CanvasRoot = true;
    m_GeometryDirty = false;
    m_ParentSeen = nullptr;
    m_AnchorReference = {};
    m_AnchoredPosition = {};
}

void RectTransform::SyncPosition() {
    const Vec3 local = GetTransform().LocalPosition();
    // The first time, the anchored position (0 unless set) places the rect, as authored rects expect;
    // only a Transform already moved off its parent's origin is taken over instead.
    const bool firstAtOrigin = !m_PositionKnown && local.XY() == Vec2{};
    if (!firstAtOrigin && (!m_PositionKnown || local != m_SyncedLocal)) {
        // Moved from outside: the Transform wins.
        m_AnchoredPosition = local.XY() - m_AnchorReference;
        m_SyncedLocal = local;
        m_PositionKnown = true;
        return;
    }
    WritePosition();
}

void RectTransform::WritePosition() {
    // Setting the anchored position of a canvas root therefore does not move its Transform.
    if (m_CanvasRoot) return;
    Transform& transform = GetTransform();
    const Vec3 local = transform.LocalPosition();
    const Vec2 desired = m_AnchorReference + m_AnchoredPosition;
    if (desired != local.XY()) transform.SetLocalPosition({desired, local.z});
    // Recorded even when nothing was written, so the next SyncPosition() sees no outside move.
    m_SyncedLocal = transform.LocalPosition();
    m_PositionKnown = true;
}

Affine2 RectTransform::LocalToCanvas() {
    EnsureResolved();
    Affine2 m{};
    // Each ancestor's matrix multiplies from the left, including objects without a rect. The
    // root's own matrix is left out, which keeps the result in canvas units; with no canvas root
    // the walk runs to the topmost object.
    for (GameObject* o = &GetGameObject(); o; o = o->Parent()) {
        const RectTransform* r = o->GetComponent<RectTransform>();
        if (r && r->m_CanvasRoot) return m;
        m = LocalMatrix(o->GetTransform()) * m;
    }
    return m;
}

Canvas* RectTransform::RootCanvas() {
    EnsureResolved();
    for (GameObject* o = &GetGameObject(); o; o = o->Parent()) {
        const RectTransform* r = o->GetComponent<RectTransform>();
        if (r && r->m_CanvasRoot) return o->GetComponent<Canvas>();
    }
    return nullptr;
}

Affine2 RectTransform::LocalToScreen() {
    const Affine2 toCanvas = LocalToCanvas();
    Canvas* canvas = RootCanvas();
    return canvas ? canvas->CanvasToScreen() * toCanvas : toCanvas;
}

namespace {
std::array<Vec2, 4> CornersOf(const UiRect& r, const Affine2& m) {
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height}),
            m.Apply({r.x + r.width, r.y})};
}
}  // namespace

std::array<Vec2, 4> RectTransform::CanvasCorners() {
    // Must come before m_Rect is read, because it resolves the rect.
    const Affine2 m = LocalToCanvas();
    return CornersOf(m_Rect, m);
}

std::array<Vec2, 4> RectTransform::ScreenCorners() {
    const Affine2 m = LocalToScreen();
    return CornersOf(m_Rect, m);
}

std::array<Vec3, 4> RectTransform::WorldCorners() {
    EnsureResolved();
    const Affine2& m = GetTransform().LocalToWorld();
    const auto c = CornersOf(m_Rect, m);
    const float z = GetTransform().Position().z;
    return {Vec3{c[0], z}, Vec3{c[1], z}, Vec3{c[2], z}, Vec3{c[3], z}};
}

ScreenRect RectTransform::ScreenBounds() {
    const auto c = ScreenCorners();
    // Starts from a real corner; starting from zero would stretch the box to the screen origin.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::CanvasPosition() {
    return LocalToCanvas().Apply({0.0f, 0.0f});
}

Vec2 RectTransform::ScreenCenter() {
    const Affine2 m = LocalToScreen();
    return m.Apply(m_Rect.Center());
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) {
    // Without a canvas LocalToScreen() stops short of pixels, so there is no screen point to
    // convert.
    if (!RootCanvas()) return false;
    const Affine2 m = LocalToScreen();
    // A zero scale flattens the rect and leaves the matrix without an inverse; local stays
    // untouched.
    if (m.Determinant() == 0.0f) return false;
    local = m.Inverse().Apply(screen);
    return true;
}

bool RectTransform::WorldToLocal(Vec3 world, Vec2& local) {
    Canvas* canvas = RootCanvas();
    if (!canvas) return false;
    // Goes through screen pixels, so the camera's view is taken into account.
    return ScreenToLocal(canvas->View().WorldToScreen(world.XY()), local);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) {
    Vec2 local;
    // The order matters: ScreenToLocal() fills local and resolves m_Rect before the test.
    return ScreenToLocal(screen, local) && m_Rect.Contains(local);
}

}  // namespace engine
