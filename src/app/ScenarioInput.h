#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/math/Vec.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace app {

// The answer of a scripted input command: ok, or why it was refused.
struct UiCommandResult {
    bool ok = true;
    std::string reason;

    static UiCommandResult Ok() { return {}; }
    static UiCommandResult Fail(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

// Scripted input for scenarios, the autoplay bot and tests, built on the engine's input injection.
// Taps are queued for the next frame; a click is delivered at once; a drag runs over the frames that
// follow (run frames while IsDragRunning()). One drag at a time per runtime; the drag stops with this
// object.
class ScenarioInput {
public:
    // Pointer ids of scripted input, apart from the platform's fingers and the keyboard's.
    static constexpr int kDragPointer = -2;
    static constexpr int kTapPointer = -3;

    explicit ScenarioInput(engine::Runtime& runtime) : m_Runtime(runtime) {}
    ~ScenarioInput();
    ScenarioInput(const ScenarioInput&) = delete;
    ScenarioInput& operator=(const ScenarioInput&) = delete;

    // A tap on the play area: down and up at the centre of the screen (as Space does).
    void Tap();
    // Down and up at a point in canvas units of the topmost shown canvas that has a scaler, measured
    // from its lower-left corner (x to the right, y up; 720 wide when the canvas fits the width).
    void TapAt(float canvasX, float canvasY);
    // Presses a button at once as a finger would (down, up, click on its handlers). Refused, with the
    // reason, when the object has no click or press handler, is inactive, sits on a hidden canvas, is not
    // interactable, is cut off by a canvas group, or (with requireOnTop) is covered by another graphic
    // or masked out at its centre.
    UiCommandResult Click(engine::GameObject& target, bool requireOnTop = true);
    UiCommandResult Click(std::string_view path, bool requireOnTop = true);
    // A drag from the object's centre by (dx, dy) canvas units over `seconds` of real time, one move per
    // frame, delivered through the normal path (so whatever is on top there receives it).
    UiCommandResult Drag(engine::GameObject& target, engine::Vec2 delta, float seconds);
    bool IsDragRunning() const { return m_Drag.active; }

private:
    struct ScriptedDrag {
        bool active = false;
        bool started = false;
        engine::Vec2 from;
        engine::Vec2 to;
        float seconds = 0.0f;
        float elapsed = 0.0f;
    };

    // Queues the drag's input of this frame; runs at the start of the input phase.
    void AdvanceDrag();
    void StopFeeding();

    engine::Runtime& m_Runtime;
    ScriptedDrag m_Drag;
    bool m_Feeding = false;
};

}  // namespace app
