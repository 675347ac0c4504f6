#include "engine/ui/InputSystem.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

constexpr int kTapPointer = -3;
constexpr std::size_t kQueueReserve = 256;
constexpr std::size_t kCanvasReserve = 64;

bool Live(const Component& c) {
    return !c.IsDestroyed() && c.IsActiveAndEnabled();
}

// The object or nearest ancestor with a live component implementing I.
template <class I>
GameObject* FindHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (Live(*c) && dynamic_cast<I*>(c.get())) return o;
    return nullptr;
}

// Calls every live handler I on the object; by index, as a handler may add components.
template <class I, class Call>
void Execute(GameObject* target, Call&& call) {
    if (!target || target->IsDestroyed()) return;
    const auto& components = target->Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!Live(*c)) continue;
        if (I* handler = dynamic_cast<I*>(c)) call(*handler);
    }
}

bool SameView(const CameraView& a, const CameraView& b) {
    return a.center == b.center && a.viewHeight == b.viewHeight && a.outputSize == b.outputSize;
}

}  // namespace

InputSystem::InputSystem(Runtime& runtime) : m_Runtime(runtime) {
    m_Queue.reserve(kQueueReserve);
    m_Processing.reserve(kQueueReserve);
    m_Canvases.reserve(kCanvasReserve);
    m_BackHandlers.reserve(kCanvasReserve);
}

InputSystem::~InputSystem() = default;

void InputSystem::SetView(const CameraView& view) {
    if (SameView(view, m_View)) return;
    m_View = view;
    ++m_ViewVersion;
}

float InputSystem::DragSlopPixels() const {
    const float scale = std::min(m_View.outputSize.x / CanvasScaler::kDefaultReference.x,
                                 m_View.outputSize.y / CanvasScaler::kDefaultReference.y);
    return std::max(4.0f, kDragSlopUnits * scale);
}

void InputSystem::QueuePointerDown(int pointerId, Vec2 screen) {
    m_Queue.push_back({EventKind::Down, pointerId, screen});
}

void InputSystem::QueuePointerMove(int pointerId, Vec2 screen) {
    m_Queue.push_back({EventKind::Move, pointerId, screen});
}

void InputSystem::QueuePointerUp(int pointerId, Vec2 screen) {
    m_Queue.push_back({EventKind::Up, pointerId, screen});
}

void InputSystem::QueueKey(UiKey key) {
    QueuedEvent event;
    event.kind = EventKind::Key;
    event.key = key;
    m_Queue.push_back(event);
}

void InputSystem::DispatchPending() {
    // Input maps onto what the player saw: the last frame drawn, when there is one.
    if (Renderer* renderer = m_Runtime.GetRenderer(); renderer && renderer->Context().Stats().frames > 0)
        SetView(renderer->LastView());
    AdvanceScriptedDrag();
    if (m_Queue.empty()) return;
    // Events queued by handlers while these run wait for the next frame.
    std::swap(m_Queue, m_Processing);
    for (std::size_t i = 0; i < m_Processing.size(); ++i) Handle(m_Processing[i]);
    m_Processing.clear();
    FlushMoves();
}

void InputSystem::Handle(const QueuedEvent& event) {
    switch (event.kind) {
        case EventKind::Down:
            HandleDown(event.pointerId, event.position);
            break;
        case EventKind::Up:
            HandleUp(event.pointerId, event.position);
            break;
        case EventKind::Key:
            HandleKey(event.key);
            break;
        case EventKind::Move:
            if (Pointer* pointer = Find(event.pointerId); pointer && pointer->down) {
                pointer->position = event.position;
                pointer->movePending = true;
            }
            break;
    }
}

InputSystem::Pointer* InputSystem::Find(int pointerId) {
    for (Pointer& p : m_Pointers)
        if (p.used && p.id == pointerId) return &p;
    return nullptr;
}

InputSystem::Pointer& InputSystem::Acquire(int pointerId) {
    if (Pointer* existing = Find(pointerId)) return *existing;
    for (Pointer& p : m_Pointers)
        if (!p.used) return p;
    // More fingers than slots: the last slot is taken over.
    return m_Pointers.back();
}

PointerEventData InputSystem::EventFor(const Pointer& pointer) const {
    PointerEventData event;
    event.pointerId = pointer.id;
    event.position = pointer.position;
    event.pressPosition = pointer.pressPosition;
    event.delta = pointer.position - pointer.lastDelivered;
    event.pressHit = pointer.pressHit.Get();
    event.dragging = pointer.dragging;
    event.time = m_Runtime.GetTime().UnscaledNow();
    return event;
}

void InputSystem::HandleDown(int pointerId, Vec2 position) {
    // A down without an up (a lost release) ends the earlier press first.
    if (Pointer* earlier = Find(pointerId); earlier && earlier->down) HandleUp(pointerId, earlier->position);
    Pointer& p = Acquire(pointerId);
    p = Pointer{};
    p.used = true;
    p.down = true;
    p.id = pointerId;
    p.position = p.pressPosition = p.lastDelivered = position;
    p.eligibleForClick = true;
    GameObject* hit = Raycast(position);
    p.pressHit = hit;
    p.upTarget = FindHandler<IPointerUpHandler>(hit);
    p.clickTarget = FindHandler<IPointerClickHandler>(hit);
    p.dragTarget = FindHandler<IDragHandler>(hit);
    const PointerEventData event = EventFor(p);
    Execute<IPointerDownHandler>(FindHandler<IPointerDownHandler>(hit),
                                 [&](IPointerDownHandler& h) { h.OnPointerDown(event); });
}

void InputSystem::FlushMove(Pointer& p) {
    if (!p.movePending) return;
    p.movePending = false;
    if (p.position == p.lastDelivered) return;
    if (!p.dragging && (p.position - p.pressPosition).Length() >= DragSlopPixels()) {
        p.eligibleForClick = false;
        if (GameObject* drag = p.dragTarget.Get()) {
            p.dragging = true;
            // The drag takes the pointer over: a press elsewhere (a tile's button) is released now.
            if (GameObject* up = p.upTarget.Get(); up && up != drag) {
                const PointerEventData release = EventFor(p);
                Execute<IPointerUpHandler>(up, [&](IPointerUpHandler& h) { h.OnPointerUp(release); });
                p.upTarget.Reset();
            }
            const PointerEventData begin = EventFor(p);
            Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
        }
    }
    if (p.dragging) {
        const PointerEventData event = EventFor(p);
        Execute<IDragHandler>(p.dragTarget.Get(), [&](IDragHandler& h) { h.OnDrag(event); });
    }
    p.lastDelivered = p.position;
}

void InputSystem::FlushMoves() {
    for (Pointer& p : m_Pointers)
        if (p.used && p.down) FlushMove(p);
}

void InputSystem::HandleUp(int pointerId, Vec2 position) {
    Pointer* p = Find(pointerId);
    if (!p || !p->down) return;
    p->position = position;
    p->movePending = true;
    FlushMove(*p);
    const PointerEventData event = EventFor(*p);
    Execute<IPointerUpHandler>(p->upTarget.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
    GameObject* click = p->clickTarget.Get();
    if (p->eligibleForClick && click && click->ActiveInHierarchy() &&
        FindHandler<IPointerClickHandler>(Raycast(position)) == click)
        Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(event); });
    if (p->dragging)
        Execute<IEndDragHandler>(p->dragTarget.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(event); });
    *p = Pointer{};
}

void InputSystem::HandleKey(UiKey key) {
    switch (key) {
        case UiKey::Space:
        case UiKey::Enter: {
            const Vec2 centre = m_View.outputSize * 0.5f;
            HandleDown(kKeyboardPointer, centre);
            HandleUp(kKeyboardPointer, centre);
            break;
        }
        case UiKey::Escape:
            Back();
            break;
        case UiKey::F11:
            if (m_FullscreenToggle) m_FullscreenToggle();
            break;
        case UiKey::F12:
            if (m_ScreenshotRequest) m_ScreenshotRequest();
            break;
    }
}

const std::vector<Canvas*>& InputSystem::SortedCanvases() {
    m_Canvases.clear();
    m_Runtime.GetScene().FindAllOfType<Canvas>(m_Canvases);
    std::erase_if(m_Canvases, [](Canvas* c) { return !c->IsShown(); });
    // Later in the hierarchy is drawn later, so it is on top among equal orders.
    std::reverse(m_Canvases.begin(), m_Canvases.end());
    for (std::size_t i = 1; i < m_Canvases.size(); ++i) {
        Canvas* c = m_Canvases[i];
        std::size_t j = i;
        for (; j > 0 && m_Canvases[j - 1]->SortingOrder() < c->SortingOrder(); --j)
            m_Canvases[j] = m_Canvases[j - 1];
        m_Canvases[j] = c;
    }
    return m_Canvases;
}

GameObject* InputSystem::Raycast(Vec2 screen) {
    const std::vector<Canvas*>& canvases = SortedCanvases();
    for (std::size_t i = 0; i < canvases.size(); ++i)
        if (GameObject* hit = CanvasWalker::Raycast(*canvases[i], screen)) return hit;
    return nullptr;
}

bool InputSystem::Back() {
    const std::vector<Canvas*>& canvases = SortedCanvases();
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        m_BackHandlers.clear();
        canvases[i]->GetGameObject().GetComponentsInChildren<IBackHandler>(m_BackHandlers);
        for (std::size_t k = m_BackHandlers.size(); k-- > 0;) {
            IBackHandler* handler = m_BackHandlers[k];
            const auto* component = dynamic_cast<Component*>(handler);
            if (component && Live(*component) && handler->OnBack()) return true;
        }
    }
    return false;
}

Canvas* InputSystem::TopmostScaledCanvas() {
    for (Canvas* canvas : SortedCanvases())
        if (canvas->IsRootCanvas() && canvas->GetGameObject().GetComponent<CanvasScaler>()) return canvas;
    return nullptr;
}

Vec2 InputSystem::CanvasPointToScreen(Vec2 canvasPoint) {
    const Vec2 out = m_View.outputSize;
    Canvas* canvas = TopmostScaledCanvas();
    const float sf = canvas ? canvas->ScaleFactor()
                            : CanvasScaler::ComputeScaleFactor(out, CanvasScaler::kDefaultReference, 0.0f);
    return {canvasPoint.x * sf, out.y - canvasPoint.y * sf};
}

void InputSystem::Tap() {
    QueueKey(UiKey::Space);
}

void InputSystem::TapAt(float canvasX, float canvasY) {
    const Vec2 screen = CanvasPointToScreen({canvasX, canvasY});
    QueuePointerDown(kTapPointer, screen);
    QueuePointerUp(kTapPointer, screen);
}

namespace {

// Why input cannot reach the object at all, or empty.
std::string ReachRefusal(GameObject& target) {
    if (target.IsDestroyed()) return "the object was destroyed";
    if (!target.ActiveInHierarchy()) {
        for (const GameObject* o = &target; o; o = o->Parent())
            if (!o->ActiveSelf())
                return o == &target ? "it is inactive" : "it is inactive: " + o->Path() + " is switched off";
        return "it is inactive";
    }
    RectTransform* rect = target.GetComponent<RectTransform>();
    if (!rect) return "it is not a UI object (no RectTransform)";
    if (!rect->RootCanvas()) return "it is not on a canvas";
    for (const GameObject* o = &target; o; o = o->Parent())
        if (const Canvas* canvas = o->GetComponent<Canvas>(); canvas && !canvas->Enabled())
            return "it is hidden: the canvas of " + o->Path() + " is off";
    const GroupState groups = GroupState::At(target);
    if (!groups.blocksRaycasts)
        return "input is blocked by the canvas group of " + groups.raycastsOffBy->GetGameObject().Path();
    return {};
}

}  // namespace

std::string InputSystem::ClickRefusal(GameObject& target, GameObject*& handlerObject, bool requireOnTop) {
    if (std::string why = ReachRefusal(target); !why.empty()) return why;
    GameObject* click = FindHandler<IPointerClickHandler>(&target);
    GameObject* press = FindHandler<IPointerDownHandler>(&target);
    handlerObject = click ? click : press;
    if (!handlerObject) return "it has no button (nothing on it or above it handles a click or a press)";
    if (const Selectable* selectable = handlerObject->GetComponent<Selectable>()) {
        if (!selectable->Interactable()) return "it is not interactable";
        const GroupState groups = GroupState::At(*handlerObject);
        if (!groups.interactable)
            return "it is not interactable: the canvas group of " +
                   groups.interactionOffBy->GetGameObject().Path() + " is not interactable";
    }
    if (!requireOnTop) return {};
    RectTransform& rect = *target.GetComponent<RectTransform>();
    if (rect.LocalToScreen().Determinant() == 0.0f) return "it is collapsed (scale 0)";
    GameObject* hit = Raycast(rect.ScreenCenter());
    if (!hit) return "nothing at its centre takes input (no raycast target there, or it is masked out)";
    GameObject* reached =
        click ? FindHandler<IPointerClickHandler>(hit) : FindHandler<IPointerDownHandler>(hit);
    if (reached != handlerObject) return "it is covered by " + hit->Path();
    return {};
}

UiCommandResult InputSystem::Click(GameObject& target, bool requireOnTop) {
    GameObject* handler = nullptr;
    if (std::string why = ClickRefusal(target, handler, requireOnTop); !why.empty())
        return UiCommandResult::Fail(why);
    Pointer p;
    p.id = kTapPointer;
    p.position = p.pressPosition = p.lastDelivered = target.GetComponent<RectTransform>()->ScreenCenter();
    p.pressHit = &target;
    const PointerEventData event = EventFor(p);
    Execute<IPointerDownHandler>(FindHandler<IPointerDownHandler>(&target),
                                 [&](IPointerDownHandler& h) { h.OnPointerDown(event); });
    Execute<IPointerUpHandler>(FindHandler<IPointerUpHandler>(&target),
                               [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
    if (GameObject* click = FindHandler<IPointerClickHandler>(&target))
        Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(event); });
    return UiCommandResult::Ok();
}

UiCommandResult InputSystem::Click(std::string_view path, bool requireOnTop) {
    GameObject* target = m_Runtime.GetScene().FindByPath(path);
    if (!target) return UiCommandResult::Fail("no object at " + std::string(path));
    return Click(*target, requireOnTop);
}

UiCommandResult InputSystem::Drag(GameObject& target, Vec2 delta, float seconds) {
    if (std::string why = ReachRefusal(target); !why.empty()) return UiCommandResult::Fail(why);
    if (m_Drag.active) return UiCommandResult::Fail("a drag is already running");
    RectTransform& rect = *target.GetComponent<RectTransform>();
    const float sf = rect.RootCanvas()->ScaleFactor();
    m_Drag = {};
    m_Drag.active = true;
    m_Drag.from = rect.ScreenCenter();
    // Canvas y is up, screen y down.
    m_Drag.to = m_Drag.from + Vec2{delta.x * sf, -delta.y * sf};
    m_Drag.seconds = std::max(0.0f, seconds);
    return UiCommandResult::Ok();
}

void InputSystem::AdvanceScriptedDrag() {
    if (!m_Drag.active) return;
    if (!m_Drag.started) {
        m_Drag.started = true;
        QueuePointerDown(kScriptPointer, m_Drag.from);
        return;
    }
    m_Drag.elapsed += m_Runtime.GetTime().UnscaledDeltaTime();
    const float t = m_Drag.seconds > 0.0f ? std::min(1.0f, m_Drag.elapsed / m_Drag.seconds) : 1.0f;
    QueuePointerMove(kScriptPointer, Lerp(m_Drag.from, m_Drag.to, t));
    if (t >= 1.0f) {
        QueuePointerUp(kScriptPointer, m_Drag.to);
        m_Drag.active = false;
    }
}

}  // namespace engine
