#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/render/CameraView.h"
#include "engine/ui/InputTap.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/SafeArea.h"

namespace engine {

class Runtime;
class Canvas;
class GameObject;

// The keys the UI acts on; the driver maps its key codes to these (key repeats are not passed on).
enum class UiKey { Space, Enter, Escape, F11, F12 };

// Pointer and key input for the UI, queued by the app driver (or a script feeding it) and delivered at
// the start of the frame, before any first-frame or frame update.
//
// Pointers (mouse and touch alike) are identified by an id; positions are output pixels (origin
// top-left). A pointer going down is delivered to the topmost graphic that receives input across all
// shown canvases: highest sorting order first, then the last in hierarchy order; within a canvas the
// last drawn first; only raycast targets, inside their (rotated) rect and any masks above them, not
// under a canvas group that blocks input. The handler of each event is the first component implementing
// its interface on that graphic's object or up its parents. The pointer keeps its targets until it goes
// up. A click needs down and up on the same click handler with no move beyond the drag slop in between;
// beyond the slop, a drag handler (if any) gets begin drag, drag and end drag, and the press of a
// different object is released at once. Moves are merged to one per pointer and frame.
//
// Keys: Space and Enter tap the centre of the screen (the play area), Escape sends "back" to the topmost
// handler, F11 and F12 call the driver's full-screen and screenshot callbacks.
class InputSystem {
public:
    static constexpr int kKeyboardPointer = -1;
    static constexpr int kMaxPointers = 10;
    // The drag slop in reference canvas units (720 x 1280), scaled with the output.
    static constexpr float kDragSlopUnits = 10.0f;

    explicit InputSystem(Runtime& runtime);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The input phase of the frame.
    void DispatchPending();

    // From the app driver, or whatever else injects input (scripts, tests).
    void QueuePointerDown(int pointerId, Vec2 screen);
    void QueuePointerMove(int pointerId, Vec2 screen);
    void QueuePointerUp(int pointerId, Vec2 screen);
    void QueueKey(UiKey key);
    void SetFullscreenToggle(std::function<void()> toggle) { m_FullscreenToggle = std::move(toggle); }
    void SetScreenshotRequest(std::function<void()> request) { m_ScreenshotRequest = std::move(request); }
    // Input made frame by frame (a scripted drag, a replay): called at the start of every input phase,
    // before the queue is delivered, so what it queues is delivered in the same frame. One feed at a
    // time; an empty function removes it.
    void SetFeed(std::function<void(InputSystem&)> feed) { m_Feed = std::move(feed); }
    // Sees every event as it is delivered, and every direct press reported below; null removes it.
    void SetTap(IInputTap* tap) { m_Tap = tap; }
    // A script pressed the object at `path` straight through its handlers, outside the queue: the tap
    // hears it, so a recorded session can press it again at the same moment.
    void ReportDirectClick(const GameObject& object);

    // The camera view and output the UI lays out against. Every canvas draw refreshes it from the frame
    // drawn; drivers set it at start-up (and tests whenever they like) so layouts are right before the
    // first frame. The version changes whenever the view does.
    void SetView(const CameraView& view);
    const CameraView& View() const { return m_View; }
    std::uint64_t ViewVersion() const { return m_ViewVersion; }
    // Move on when a canvas (or a canvas group) wakes, goes live or dead, is destroyed, or (groups)
    // changes a switch; with the scene's hierarchy version they key what is cached about them.
    std::uint64_t CanvasVersion() const { return m_CanvasVersion; }
    void NoteCanvasChange() { ++m_CanvasVersion; }
    // Canvases going live and dead tell the input, which keeps the live ones without walking the scene.
    void AddLiveCanvas(Canvas& canvas);
    void RemoveLiveCanvas(Canvas& canvas);
    std::uint64_t GroupVersion() const { return m_GroupVersion; }
    void NoteGroupChange() { ++m_GroupVersion; }
    Vec2 ScreenSize() const { return m_View.outputSize; }
    float DragSlopPixels() const;
    // The screen's unsafe edge bands: the platform's (or a setting's) when given, else the default for
    // the output's aspect. Setting them changes the view version.
    void SetSafeInsets(std::optional<SafeInsets> insets);
    SafeInsets GetSafeInsets() const;

    // Sends "back" now; true when a handler consumed it.
    bool Back();

    // The object of the topmost graphic receiving input at a screen point, or null.
    GameObject* Raycast(Vec2 screen);
    // Screen pixels of a point in canvas units of the topmost shown canvas that has a scaler, measured
    // from its lower-left corner (x to the right, y up; 720 wide when the canvas fits the width).
    Vec2 CanvasPointToScreen(Vec2 canvasPoint);

private:
    enum class EventKind { Down, Move, Up, Key };
    struct QueuedEvent {
        EventKind kind = EventKind::Down;
        int pointerId = 0;
        Vec2 position;
        UiKey key = UiKey::Space;
    };
    struct Pointer {
        bool used = false;
        bool down = false;
        int id = 0;
        Vec2 position;
        Vec2 pressPosition;
        Vec2 lastDelivered;
        bool movePending = false;
        bool dragging = false;
        bool eligibleForClick = false;
        ObjectRef<GameObject> pressHit;
        ObjectRef<GameObject> upTarget;
        ObjectRef<GameObject> clickTarget;
        ObjectRef<GameObject> dragTarget;
    };
    void Handle(const QueuedEvent& event);
    void Tell(const QueuedEvent& event);
    void HandleDown(int pointerId, Vec2 position);
    void HandleUp(int pointerId, Vec2 position);
    void HandleKey(UiKey key);
    void FlushMove(Pointer& pointer);
    void FlushMoves();
    Pointer* Find(int pointerId);
    Pointer& Acquire(int pointerId);
    PointerEventData EventFor(const Pointer& pointer) const;
    // Shown canvases, topmost first.
    const std::vector<Canvas*>& SortedCanvases();
    Canvas* TopmostScaledCanvas();

    Runtime& m_Runtime;
    CameraView m_View;
    std::uint64_t m_ViewVersion = 1;
    std::uint64_t m_CanvasVersion = 0;
    std::uint64_t m_GroupVersion = 0;
    std::optional<SafeInsets> m_SafeInsets;
    std::vector<QueuedEvent> m_Queue;
    std::vector<QueuedEvent> m_Processing;
    std::array<Pointer, kMaxPointers> m_Pointers{};
    std::vector<Canvas*> m_Canvases;
    std::vector<Canvas*> m_LiveCanvases;
    // Shown canvases in hierarchy order as of these versions (the scene's hierarchy, the canvases').
    std::vector<Canvas*> m_ShownCanvases;
    std::uint64_t m_ShownHierarchyVersion = ~std::uint64_t{0};
    std::uint64_t m_ShownCanvasVersion = ~std::uint64_t{0};
    std::vector<IBackHandler*> m_BackHandlers;
    std::function<void()> m_FullscreenToggle;
    std::function<void()> m_ScreenshotRequest;
    std::function<void(InputSystem&)> m_Feed;
    IInputTap* m_Tap = nullptr;
};

}  // namespace engine
