#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/render/CameraView.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Runtime;
class Canvas;
class GameObject;

// The keys the UI acts on; the driver maps its key codes to these (key repeats are not passed on).
enum class UiKey { Space, Enter, Escape, F11, F12 };

// The answer of a programmatic input command: ok, or why it was refused.
struct UiCommandResult {
    bool ok = true;
    std::string reason;

    static UiCommandResult Ok() { return {}; }
    static UiCommandResult Fail(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

// Pointer and key input for the UI, queued by the app driver (or the scenario runner) and delivered at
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
    static constexpr int kScriptPointer = -2;
    static constexpr int kMaxPointers = 10;
    // The drag slop in reference canvas units (720 x 1280), scaled with the output.
    static constexpr float kDragSlopUnits = 10.0f;

    explicit InputSystem(Runtime& runtime);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The input phase of the frame.
    void DispatchPending();

    // From the app driver.
    void QueuePointerDown(int pointerId, Vec2 screen);
    void QueuePointerMove(int pointerId, Vec2 screen);
    void QueuePointerUp(int pointerId, Vec2 screen);
    void QueueKey(UiKey key);
    void SetFullscreenToggle(std::function<void()> toggle) { m_FullscreenToggle = std::move(toggle); }
    void SetScreenshotRequest(std::function<void()> request) { m_ScreenshotRequest = std::move(request); }

    // The camera view and output the UI lays out against. Every canvas draw refreshes it from the frame
    // drawn; drivers set it at start-up (and tests whenever they like) so layouts are right before the
    // first frame. The version changes whenever the view does.
    void SetView(const CameraView& view);
    const CameraView& View() const { return m_View; }
    std::uint64_t ViewVersion() const { return m_ViewVersion; }
    Vec2 ScreenSize() const { return m_View.outputSize; }
    float DragSlopPixels() const;

    // Programmatic input, as the scenario runner and tests use it. Taps are queued for the next frame.
    // A tap on the play area: down and up at the centre of the screen.
    void Tap();
    // Down and up at a point in canvas units of the topmost shown canvas that has a scaler, measured
    // from its lower-left corner (x to the right, y up; 720 wide when the canvas fits the width).
    void TapAt(float canvasX, float canvasY);
    // Presses a button at once as a finger would (down, up, click on its handlers). Refused, with the
    // reason, when the object has no click or press handler, is inactive, sits on a hidden canvas, is not
    // interactable, is cut off by a canvas group, or (with requireOnTop) is covered by another graphic
    // or masked out at its centre.
    UiCommandResult Click(GameObject& target, bool requireOnTop = true);
    UiCommandResult Click(std::string_view path, bool requireOnTop = true);
    // A drag from the object's centre by (dx, dy) canvas units over `seconds` of real time, one move per
    // frame, delivered through the normal path (so whatever is on top there receives it).
    UiCommandResult Drag(GameObject& target, Vec2 delta, float seconds);
    bool IsScriptedDragRunning() const { return m_Drag.active; }
    // Sends "back" now; true when a handler consumed it.
    bool Back();

    // The object of the topmost graphic receiving input at a screen point, or null.
    GameObject* Raycast(Vec2 screen);
    // Screen pixels of a point in the topmost scaled canvas's units (as TapAt reads them).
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
    struct ScriptedDrag {
        bool active = false;
        bool started = false;
        Vec2 from;
        Vec2 to;
        float seconds = 0.0f;
        float elapsed = 0.0f;
    };

    void Handle(const QueuedEvent& event);
    void HandleDown(int pointerId, Vec2 position);
    void HandleUp(int pointerId, Vec2 position);
    void HandleKey(UiKey key);
    void FlushMove(Pointer& pointer);
    void FlushMoves();
    void AdvanceScriptedDrag();
    Pointer* Find(int pointerId);
    Pointer& Acquire(int pointerId);
    PointerEventData EventFor(const Pointer& pointer) const;
    // Shown canvases, topmost first.
    const std::vector<Canvas*>& SortedCanvases();
    Canvas* TopmostScaledCanvas();
    // Why the object cannot be clicked, or empty.
    std::string ClickRefusal(GameObject& target, GameObject*& handlerObject, bool requireOnTop);

    Runtime& m_Runtime;
    CameraView m_View;
    std::uint64_t m_ViewVersion = 1;
    std::vector<QueuedEvent> m_Queue;
    std::vector<QueuedEvent> m_Processing;
    std::array<Pointer, kMaxPointers> m_Pointers{};
    ScriptedDrag m_Drag;
    std::vector<Canvas*> m_Canvases;
    std::vector<IBackHandler*> m_BackHandlers;
    std::function<void()> m_FullscreenToggle;
    std::function<void()> m_ScreenshotRequest;
};

}  // namespace engine
