/*
 * Turns queued pointer and key events into handler calls on UI objects. DispatchPending refreshes
 * the view, lets the feed add events, then reports each event to the tap and handles it in queue
 * order. A press raycasts the canvases from the top and stores its targets in a pointer slot;
 * later moves and the release work from that slot instead of searching for new targets. Moves are
 * only noted while the queue runs and are delivered at its end, or just before their pointer's
 * release. Raycast, Back and the canvas point conversion share one sorted canvas list, rebuilt
 * from the live canvases when version counters change.
 */
#include "engine/ui/InputSystem.h"

#include <algorithm>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

namespace {

constexpr std::size_t kQueueReserve = 256;
constexpr std::size_t kCanvasReserve = 64;

bool SameView(const CameraView& a, const CameraView& b) {
    return a.center == b.center && a.viewHeight == b.viewHeight && a.outputSize == b.outputSize;
}

int Depth(const GameObject* object) {
    int depth = 0;
    for (; object->Parent(); object = object->Parent()) ++depth;
    return depth;
}

// Whether `a` comes before `b` (another object) in a walk of the hierarchy: an object before its
// children, siblings in order.
bool HierarchyBefore(const GameObject* a, const GameObject* b) {
    // Lifts the deeper object to the other's level, then climbs both together until they share a
    // parent, where sibling order decides. The two must be different objects; CanvasBefore handles
    // two canvases on the same one.
    const int depthA = Depth(a);
    const int depthB = Depth(b);
    for (int d = depthA; d > depthB; --d) a = a->Parent();
    for (int d = depthB; d > depthA; --d) b = b->Parent();
    if (a == b) return depthA < depthB;  // one holds the other
    while (a->Parent() != b->Parent()) {
        a = a->Parent();
        b = b->Parent();
    }
    return a->SiblingIndex() < b->SiblingIndex();
}

// Position among the object's components, which orders two canvases on one object; the component
// count if it is not found.
std::size_t ComponentIndex(const Component& component) {
    const auto& all = component.GetGameObject().Components();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].get() == &component) return i;
    return all.size();
}

bool CanvasBefore(const Canvas* a, const Canvas* b) {
    const GameObject& objectA = a->GetGameObject();
    const GameObject& objectB = b->GetGameObject();
    if (&objectA == &objectB) return ComponentIndex(*a) < ComponentIndex(*b);
    return HierarchyBefore(&objectA, &objectB);
}

// The order a walk of the scene finds them in (few canvases: an insertion sort, no allocation).
void InHierarchyOrder(std::vector<Canvas*>& canvases) {
    for (std::size_t i = 1; i < canvases.size(); ++i) {
        Canvas* c = canvases[i];
        std::size_t j = i;
        for (; j > 0 && CanvasBefore(c, canvases[j - 1]); --j) canvases[j] = canvases[j - 1];
        canvases[j] = c;
    }
}

}  // namespace

InputSystem::InputSystem(Runtime& runtime) : m_Runtime(runtime) {
    m_Queue.reserve(kQueueReserve);
    m_Processing.reserve(kQueueReserve);
    m_Canvases.reserve(kCanvasReserve);
    m_ShownCanvases.reserve(kCanvasReserve);
    m_LiveCanvases.reserve(kCanvasReserve);
    m_BackHandlers.reserve(kCanvasReserve);
}

InputSystem::~InputSystem() = default;

void InputSystem::SetView(const CameraView& view) {
    // An unchanged view must not raise the version, or whatever is keyed on it would be redone for
    // nothing.
    if (SameView(view, m_View)) return;
    m_View = view;
    ++m_ViewVersion;
}

void InputSystem::SetSafeInsets(const std::optional<SafeInsets> insets) {
    if (insets == m_SafeInsets) return;
    m_SafeInsets = insets;
    ++m_ViewVersion;
}

SafeInsets InputSystem::GetSafeInsets() const {
    return m_SafeInsets ? *m_SafeInsets : DefaultSafeInsets(m_View.outputSize);
}

float InputSystem::DragSlopPixels() const {
    // The smaller ratio is used, so the slop follows the tighter side of the output. Against the
    // 720 x 1280 reference, a 1440 x 2560 output gives a slop of 20 pixels; 180 x 320 would give
    // 2.5 and is raised to 4.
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
    // Runs after the view refresh, so positions the feed computes use the current view, and before
    // the empty check, so its events count in this frame.
    if (m_Feed) m_Feed(*this);
    if (m_Queue.empty()) return;
    // Events queued by handlers while these run wait for the next frame.
    std::swap(m_Queue, m_Processing);
    for (std::size_t i = 0; i < m_Processing.size(); ++i) {
        // The tap hears an event before its handlers run, and hears each queued move, including
        // those later merged into one.
        if (m_Tap) Tell(m_Processing[i]);
        Handle(m_Processing[i]);
    }
    // Moves are flushed last, so a pointer moved three times in a frame gets one drag carrying the
    // whole distance.
    m_Processing.clear();
    FlushMoves();
}

void InputSystem::Tell(const QueuedEvent& event) {
    InputEvent told;
    told.pointerId = event.pointerId;
    told.position = event.position;
    told.key = event.key;
    switch (event.kind) {
        case EventKind::Down:
            told.kind = InputEvent::Kind::Down;
            break;
        case EventKind::Move:
            told.kind = InputEvent::Kind::Move;
            break;
        case EventKind::Up:
            told.kind = InputEvent::Kind::Up;
            break;
        case EventKind::Key:
            told.kind = InputEvent::Kind::Key;
            break;
    }
    m_Tap->OnInput(told);
}

void InputSystem::ReportDirectClick(const GameObject& object) {
    // Leaves before the path is built, so a direct click costs nothing extra when no tap is set.
    if (!m_Tap) return;
    const std::string path = object.Path();
    InputEvent told;
    told.kind = InputEvent::Kind::DirectClick;
    told.object = &object;
    told.path = path;
    m_Tap->OnInput(told);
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
            // Moves of a pointer that is not down are dropped, so there is no hover. A later move
            // overwrites the position of an earlier one still pending.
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

// Does not mark a free slot as used; HandleDown resets the slot and claims it.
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
    // Measured from the last flushed position, not from the press.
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
    // Clears whatever the slot held, so no target or drag flag of an earlier press leaks into this
    // one.
    p = Pointer{};
    p.used = true;
    p.down = true;
    p.id = pointerId;
    p.position = p.pressPosition = p.lastDelivered = position;
    p.eligibleForClick = true;
    // One raycast serves the whole press. The up, click and drag targets are looked up separately
    // and may be different objects, such as a button inside a scrolling list.
    GameObject* hit = Raycast(position);
    p.pressHit = hit;
    p.upTarget = FindHandler<IPointerUpHandler>(hit);
    p.clickTarget = FindHandler<IPointerClickHandler>(hit);
    p.dragTarget = FindHandler<IDragHandler>(hit);
    const PointerEventData event = EventFor(p);
    ExecuteHandlers<IPointerDownHandler>(FindHandler<IPointerDownHandler>(hit),
                                         [&](IPointerDownHandler& h) { h.OnPointerDown(event); });
}

// Delivers a pending move and decides when a press becomes a drag. The flag is cleared before any
// handler runs, so one move is not delivered twice.
void InputSystem::FlushMove(Pointer& p) {
    if (!p.movePending) return;
    p.movePending = false;
    if (p.position == p.lastDelivered) return;
    // The distance is taken from the press position, so slow drift adds up: with a slop of 10, two
    // moves of 6 the same way start the drag on the second. Passing the slop also rules out the
    // click for good, even with no drag handler or if the pointer returns.
    if (!p.dragging && (p.position - p.pressPosition).Length() >= DragSlopPixels()) {
        p.eligibleForClick = false;
        if (GameObject* drag = p.dragTarget.Get()) {
            p.dragging = true;
            // The drag takes the pointer over: a press elsewhere (a tile's button) is released now.
            if (GameObject* up = p.upTarget.Get(); up && up != drag) {
                const PointerEventData release = EventFor(p);
                ExecuteHandlers<IPointerUpHandler>(up, [&](IPointerUpHandler& h) { h.OnPointerUp(release); });
                // Cleared so that HandleUp does not release the same object again. When the press
                // and drag targets are the same object, it stays set and gets its up event at the
                // real release.
                p.upTarget.Reset();
            }
            const PointerEventData begin = EventFor(p);
            ExecuteHandlers<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
        }
    }
    if (p.dragging) {
        // The first drag event follows begin drag in the same flush and carries the same delta.
        const PointerEventData event = EventFor(p);
        ExecuteHandlers<IDragHandler>(p.dragTarget.Get(), [&](IDragHandler& h) { h.OnDrag(event); });
    }
    // Updated even when the move stayed within the slop and no event went out. A press at 0 moved
    // to 6 and then to 12 begins its drag with a delta of 6, not 12.
    p.lastDelivered = p.position;
}

void InputSystem::FlushMoves() {
    for (Pointer& p : m_Pointers)
        if (p.used && p.down) FlushMove(p);
}

void InputSystem::HandleUp(int pointerId, Vec2 position) {
    Pointer* p = Find(pointerId);
    // An up without a matching press, or a second up, is ignored.
    if (!p || !p->down) return;
    p->position = position;
    // Forces the release position through FlushMove first, so the last stretch of a drag arrives
    // before its end and the up event itself has a zero delta. It can also start a drag or cancel
    // the click if the release is beyond the slop.
    p->movePending = true;
    FlushMove(*p);
    const PointerEventData event = EventFor(*p);
    ExecuteHandlers<IPointerUpHandler>(p->upTarget.Get(),
                                       [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
    GameObject* click = p->clickTarget.Get();
    // Compares click handlers and not the graphics hit, so pressing a button's label and releasing
    // on its icon still clicks. The new raycast comes after the up handlers, so anything they hid
    // or put on top counts. A drag has already cleared eligibleForClick, so a release sends a
    // click or an end drag, not both.
    if (p->eligibleForClick && click && click->ActiveInHierarchy() &&
        FindHandler<IPointerClickHandler>(Raycast(position)) == click)
        ExecuteHandlers<IPointerClickHandler>(click,
                                              [&](IPointerClickHandler& h) { h.OnPointerClick(event); });
    if (p->dragging)
        ExecuteHandlers<IEndDragHandler>(p->dragTarget.Get(),
                                         [&](IEndDragHandler& h) { h.OnEndDrag(event); });
    *p = Pointer{};
}

void InputSystem::HandleKey(UiKey key) {
    switch (key) {
        case UiKey::Space:
        case UiKey::Enter: {
            const Vec2 centre = m_View.outputSize * 0.5f;
            // Down and up at the same point never reach the slop, so this is a full click on
            // whatever lies at the centre. The separate pointer id leaves pointers with other ids
            // undisturbed.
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

void InputSystem::AddLiveCanvas(Canvas& canvas) {
    // Appended in the order canvases go live; SortedCanvases puts them in hierarchy order later.
    m_LiveCanvases.push_back(&canvas);
    NoteCanvasChange();
}

void InputSystem::RemoveLiveCanvas(Canvas& canvas) {
    std::erase(m_LiveCanvases, &canvas);
    // The version change makes the next SortedCanvases call rebuild its list before the removed
    // pointer could be read.
    NoteCanvasChange();
}

const std::vector<Canvas*>& InputSystem::SortedCanvases() {
    // Which canvases are shown, and their hierarchy order, change only with the hierarchy or a canvas
    // going on or off; their sorting orders may change at any time.
    const Scene& scene = m_Runtime.GetScene();
    if (scene.HierarchyVersion() != m_ShownHierarchyVersion || m_CanvasVersion != m_ShownCanvasVersion) {
        m_ShownCanvases.clear();
        for (Canvas* c : m_LiveCanvases)
            if (c->IsShown()) m_ShownCanvases.push_back(c);
        InHierarchyOrder(m_ShownCanvases);
        m_ShownHierarchyVersion = scene.HierarchyVersion();
        m_ShownCanvasVersion = m_CanvasVersion;
    }
    // Sorted in a copy, so the cached hierarchy order survives for the next call. The returned
    // reference is to this shared buffer, which the next call overwrites.
    m_Canvases.assign(m_ShownCanvases.begin(), m_ShownCanvases.end());
    // Later in the hierarchy is drawn later, so it is on top among equal orders.
    std::reverse(m_Canvases.begin(), m_Canvases.end());
    // The strict comparison keeps equal orders in their reversed hierarchy order. Canvases A, B
    // and C with orders 0, 5 and 0 come out as B, C, A.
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

// Asks canvases from the top down and stops at the first handler that returns true; one that
// returns false passes the request on.
bool InputSystem::Back() {
    const std::vector<Canvas*>& canvases = SortedCanvases();
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        m_BackHandlers.clear();
        canvases[i]->GetGameObject().GetComponentsInChildren<IBackHandler>(m_BackHandlers);
        // Walks the collected handlers backwards, so the last one found on a canvas is asked
        // first.
        for (std::size_t k = m_BackHandlers.size(); k-- > 0;) {
            IBackHandler* handler = m_BackHandlers[k];
            // The interface pointer is cast across to its component, because the live check works
            // on components.
            const auto* component = dynamic_cast<Component*>(handler);
            if (component && IsLiveHandler(*component) && handler->OnBack()) return true;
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
    // With no scaled canvas on show, the default reference gives the factor, so the conversion
    // still yields a point.
    const float sf = canvas ? canvas->ScaleFactor()
                            : CanvasScaler::ComputeScaleFactor(out, CanvasScaler::kDefaultReference, 0.0f);
    // Flips y from up to down. With a factor of 2 on a 1440 x 2560 output, canvas point (100, 50)
    // becomes (200, 2460).
    return {canvasPoint.x * sf, out.y - canvasPoint.y * sf};
}

}  // namespace engine
