/*
 * Walks one canvas's objects recursively, composing each local transform onto its parent's to get
 * a rect to screen matrix, either to draw or to find a hit. Both passes start from CanvasNode and
 * GroupsAbove, then use Enter to resolve each child's rect and build its matrix. At every node the
 * group state is extended and the layout applied before the children are entered. Drawing goes
 * parent first and children in order; hit testing goes through the children backwards and tests
 * the parent last, so it meets the topmost graphic first.
 */
#include "engine/ui/CanvasWalker.h"

#include <algorithm>

#include "engine/render/RenderContext.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The rect is null for an object without a rect transform; its matrix still carries that object's
// transform down to its children.
struct Node {
    RectTransform* rect = nullptr;
    Affine2 toScreen;
};

// Resolves the object's rect under its parent and gives its rect space to screen matrix; false when the
// object is collapsed (zero scale) and neither shows nor takes input.
bool Enter(GameObject& object, RectTransform* parentRect, const Affine2& parentToScreen, bool drawing,
           Node& out) {
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect) CanvasWalker::ResolveUnder(*rect, parentRect);
    const Transform& t = object.GetTransform();
    const Vec3 p = t.LocalPosition();
    Vec3 s = t.LocalScale();
    // The visual scale counts for drawing only, so it changes the look without moving or resizing
    // the input area.
    if (drawing && rect) s = s * rect->VisualScale();
    out.rect = rect;
    out.toScreen = parentToScreen * Affine2::FromTRS(p.XY(), t.LocalRotation(), {s.x, s.y});
    // A zero determinant also means the matrix has no inverse, which Inside relies on.
    return out.toScreen.Determinant() != 0.0f;
}

// The axis-aligned box around the four transformed corners. Under rotation it is larger than the
// rect: 100 by 100 turned by 45 degrees gives a box about 141 on each side.
ScreenRect ScreenBox(const UiRect& r, const Affine2& m) {
    const Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}),
                       m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x + r.width, r.y})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Takes the point back into rect space rather than the rect to the screen, so rotation needs no
// special case. The matrix must be invertible; Enter and the check in Raycast see to that.
bool Inside(const RectTransform& rect, const Affine2& toScreen, Vec2 screen) {
    return rect.ResolvedRect().Contains(toScreen.Inverse().Apply(screen));
}

void ApplyLayout(RectTransform* rect) {
    if (rect && rect->GetLayout() && rect->GetLayout()->IsActiveAndEnabled())
        rect->GetLayout()->ApplyIfNeeded();
}

bool Live(const Component* c) {
    return c && c->IsActiveAndEnabled();
}

class DrawPass {
public:
    DrawPass(RenderContext& context, float canvasScale) : m_Context(context), m_CanvasScale(canvasScale) {}

    // The group state is passed by value, so what one child's group changes never reaches its
    // siblings.
    void Visit(GameObject& object, const Node& node, GroupState groups) {
        RectTransform* rect = node.rect;
        if (rect) groups = groups.With(rect->GetGroup());
        // At zero alpha only this graphic is skipped. The walk goes on, because a group further
        // down that ignores its parents can show again.
        if (rect && groups.alpha > 0.0f && Live(rect->GetGraphic()))
            rect->GetGraphic()->DrawGraphic(m_Context, {node.toScreen, groups.alpha, m_CanvasScale});
        ApplyLayout(rect);
        // Kept in a variable so the pop matches the push even if the mask's state changes while
        // the children draw. The object's own graphic is drawn before the push and is not clipped
        // by its own mask.
        const bool clips = rect && Live(rect->GetMask());
        if (clips) m_Context.PushClip(ScreenBox(rect->ResolvedRect(), node.toScreen));
        const auto& children = object.Children();
        for (std::size_t i = 0; i < children.size(); ++i) {
            GameObject& child = *children[i];
            if (!child.ActiveSelf()) continue;
            if (const RectTransform* cr = child.GetComponent<RectTransform>(); cr && cr->GetOwnCanvas())
                continue;
            Node next;
            if (Enter(child, rect, node.toScreen, true, next)) Visit(child, next, groups);
        }
        if (clips) m_Context.PopClip();
    }

private:
    RenderContext& m_Context;
    float m_CanvasScale;
};

GameObject* HitVisit(GameObject& object, const Node& node, GroupState groups, Vec2 screen) {
    RectTransform* rect = node.rect;
    if (rect) groups = groups.With(rect->GetGroup());
    ApplyLayout(rect);
    // A point outside a live mask rules out every descendant, even one whose rect reaches beyond
    // the mask.
    const bool childrenReachable = !(rect && Live(rect->GetMask()) && !Inside(*rect, node.toScreen, screen));
    if (childrenReachable) {
        const auto& children = object.Children();
        // The condition tests the index and then lowers it, so the body runs from the last child
        // down to 0 without the unsigned value wrapping inside it.
        for (std::size_t i = children.size(); i-- > 0;) {
            GameObject& child = *children[i];
            if (!child.ActiveSelf()) continue;
            if (const RectTransform* cr = child.GetComponent<RectTransform>(); cr && cr->GetOwnCanvas())
                continue;
            Node next;
            if (!Enter(child, rect, node.toScreen, false, next)) continue;
            if (GameObject* hit = HitVisit(child, next, groups, screen)) return hit;
        }
    }
    // Tested after the children, since a descendant group that ignores its parents can still take
    // input when raycasts are off here.
    if (!rect || !groups.blocksRaycasts) return nullptr;
    const Graphic* graphic = rect->GetGraphic();
    // Alpha plays no part, so a fully transparent raycast target still takes input.
    if (!Live(graphic) || !graphic->RaycastTarget()) return nullptr;
    return Inside(*rect, node.toScreen, screen) ? &object : nullptr;
}

// The canvas object's own node: a root canvas maps straight onto the screen; a nested one sits where
// its parent tree puts it.
Node CanvasNode(Canvas& canvas) {
    Node node;
    node.rect = &canvas.Rect();
    if (canvas.IsRootCanvas()) {
        canvas.Refresh();
        node.toScreen = canvas.CanvasToScreen();
    } else {
        node.toScreen = node.rect->LocalToScreen();
    }
    return node;
}

GroupState GroupsAbove(Canvas& canvas) {
    const GameObject* parent = canvas.GetGameObject().Parent();
    // A nested canvas is walked on its own, so the groups above it are gathered here. The search
    // starts at the parent because the first visit adds the canvas object's own group; counting it
    // twice would turn an alpha of 0.5 into 0.25.
    return parent && !canvas.IsRootCanvas() ? GroupState::At(*parent) : GroupState{};
}

}  // namespace

void CanvasWalker::ResolveUnder(RectTransform& rect, RectTransform* parent) {
    if (parent)
        rect.ResolveAgainst(*parent);
    else
        rect.ResolveAgainst(UiRect{}, 0, nullptr);
}

void CanvasWalker::Draw(Canvas& canvas, RenderContext& context) {
    const Node node = CanvasNode(canvas);
    if (node.toScreen.Determinant() == 0.0f) return;
    DrawPass pass(context, canvas.ScaleFactor());
    pass.Visit(canvas.GetGameObject(), node, GroupsAbove(canvas));
}

GameObject* CanvasWalker::Raycast(Canvas& canvas, Vec2 screen) {
    const Node node = CanvasNode(canvas);
    if (node.toScreen.Determinant() == 0.0f) return nullptr;
    return HitVisit(canvas.GetGameObject(), node, GroupsAbove(canvas), screen);
}

}  // namespace engine
