/*
 * Lets a script press and drag UI objects the way a pointer would. Taps and drags are queued in
 * the input system and take effect as frames run, while Click checks the target and then calls its
 * handlers itself before returning. Drag only stores a plan and installs a feed on the input
 * system; AdvanceDrag, called through that feed, queues the press, then the moves, then the
 * release. The feed holds a pointer to this object, so the object must outlive the drag, and its
 * destructor takes the feed away.
 */
#include "app/ScenarioInput.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace app {

namespace {

using engine::ExecuteHandlers;
using engine::FindHandler;
using engine::GameObject;
using engine::IPointerClickHandler;
using engine::IPointerDownHandler;
using engine::IPointerUpHandler;

// Why input cannot reach the object at all, or empty.
std::string ReachRefusal(GameObject& target) {
    // The tests build on each other: a destroyed object is ruled out before anything else is asked
    // of it. An empty answer also promises a RectTransform and a root canvas, which Click and Drag
    // then use without checking.
    if (target.IsDestroyed()) return "the object was destroyed";
    if (!target.ActiveInHierarchy()) {
        // Walks upward and names the nearest object that is switched off: for a Button in a Panel
        // that is off, the reason gives the Panel's path.
        for (const GameObject* o = &target; o; o = o->Parent())
            if (!o->ActiveSelf())
                return o == &target ? "it is inactive" : "it is inactive: " + o->Path() + " is switched off";
        // Still a reason when the walk finds no switch, since an empty string would mean the
        // object can be reached.
        return "it is inactive";
    }
    engine::RectTransform* rect = target.GetComponent<engine::RectTransform>();
    if (!rect) return "it is not a UI object (no RectTransform)";
    if (!rect->RootCanvas()) return "it is not on a canvas";
    // Nested canvases count as well as the root one, so the whole chain of parents is searched.
    for (const GameObject* o = &target; o; o = o->Parent())
        if (const engine::Canvas* canvas = o->GetComponent<engine::Canvas>(); canvas && !canvas->Enabled())
            return "it is hidden: the canvas of " + o->Path() + " is off";
    const engine::GroupState groups = engine::GroupState::At(target);
    if (!groups.blocksRaycasts)
        return "input is blocked by the canvas group of " + groups.raycastsOffBy->GetGameObject().Path();
    return {};
}

// Why the object cannot be clicked, or empty; sets the object whose handlers the click goes to.
std::string ClickRefusal(engine::InputSystem& input, GameObject& target, GameObject*& handlerObject,
                         bool requireOnTop) {
    if (std::string why = ReachRefusal(target); !why.empty()) return why;
    GameObject* click = FindHandler<IPointerClickHandler>(&target);
    GameObject* press = FindHandler<IPointerDownHandler>(&target);
    // A click handler wins over a press handler. Either may sit on a parent, so a label inside a
    // button leads to the button.
    handlerObject = click ? click : press;
    if (!handlerObject) return "it has no button (nothing on it or above it handles a click or a press)";
    // Tested on the object that handles the click, not on the target, which may be just a label
    // without a Selectable.
    if (const engine::Selectable* selectable = handlerObject->GetComponent<engine::Selectable>()) {
        if (!selectable->Interactable()) return "it is not interactable";
        const engine::GroupState groups = engine::GroupState::At(*handlerObject);
        if (!groups.interactable)
            return "it is not interactable: the canvas group of " +
                   groups.interactionOffBy->GetGameObject().Path() + " is not interactable";
    }
    if (!requireOnTop) return {};
    engine::RectTransform& rect = *target.GetComponent<engine::RectTransform>();
    // A scale of 0 on one axis is enough to make the determinant 0; the object then has no area to
    // hit.
    if (rect.LocalToScreen().Determinant() == 0.0f) return "it is collapsed (scale 0)";
    GameObject* hit = input.Raycast(rect.ScreenCenter());
    if (!hit) return "nothing at its centre takes input (no raycast target there, or it is masked out)";
    // Compares handlers, not the objects hit: a label drawn over its own button still leads to
    // that button and does not count as covering it. The search uses the same kind of handler that
    // was chosen above.
    GameObject* reached =
        click ? FindHandler<IPointerClickHandler>(hit) : FindHandler<IPointerDownHandler>(hit);
    if (reached != handlerObject) return "it is covered by " + hit->Path();
    return {};
}

}  // namespace

ScenarioInput::~ScenarioInput() {
    StopFeeding();
}

void ScenarioInput::Tap() {
    m_Runtime.Input().QueueKey(engine::UiKey::Space);
}

// The point is converted at the time of the call, so a change of canvas before the next frame does
// not move the tap.
void ScenarioInput::TapAt(float canvasX, float canvasY) {
    engine::InputSystem& input = m_Runtime.Input();
    const engine::Vec2 screen = input.CanvasPointToScreen({canvasX, canvasY});
    input.QueuePointerDown(kTapPointer, screen);
    input.QueuePointerUp(kTapPointer, screen);
}

UiCommandResult ScenarioInput::Click(GameObject& target, bool requireOnTop) {
    GameObject* handler = nullptr;
    if (std::string why = ClickRefusal(m_Runtime.Input(), target, handler, requireOnTop); !why.empty())
        return UiCommandResult::Fail(why);
    // A recorder hears the press, so a replay presses the same object at the same moment.
    m_Runtime.Input().ReportDirectClick(target);
    engine::PointerEventData event;
    event.pointerId = kTapPointer;
    event.position = event.pressPosition = target.GetComponent<engine::RectTransform>()->ScreenCenter();
    event.pressHit = &target;
    event.time = m_Runtime.GetTime().UnscaledNow();
    // Down, up and click each look up their own handler, which may be different objects. Each
    // search runs after the previous event was delivered, so it sees what those handlers changed.
    ExecuteHandlers<IPointerDownHandler>(FindHandler<IPointerDownHandler>(&target),
                                         [&](IPointerDownHandler& h) { h.OnPointerDown(event); });
    ExecuteHandlers<IPointerUpHandler>(FindHandler<IPointerUpHandler>(&target),
                                       [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
    if (GameObject* click = FindHandler<IPointerClickHandler>(&target))
        ExecuteHandlers<IPointerClickHandler>(click,
                                              [&](IPointerClickHandler& h) { h.OnPointerClick(event); });
    return UiCommandResult::Ok();
}

UiCommandResult ScenarioInput::Click(std::string_view path, bool requireOnTop) {
    GameObject* target = m_Runtime.GetScene().FindByPath(path);
    if (!target) return UiCommandResult::Fail("no object at " + std::string(path));
    return Click(*target, requireOnTop);
}

// Checks only that input can reach the object. Handlers, interactability and covering graphics are
// not tested, because the queued input finds its own receiver.
UiCommandResult ScenarioInput::Drag(GameObject& target, engine::Vec2 delta, float seconds) {
    if (std::string why = ReachRefusal(target); !why.empty()) return UiCommandResult::Fail(why);
    if (m_Drag.active) return UiCommandResult::Fail("a drag is already running");
    engine::RectTransform& rect = *target.GetComponent<engine::RectTransform>();
    // Canvas units to pixels: at a scale factor of 1.5, a delta of (100, 50) moves 150 pixels
    // right and 75 up, which is -75 in screen y.
    const float sf = rect.RootCanvas()->ScaleFactor();
    // Clears started and elapsed from the last drag; otherwise the next one would skip its press.
    m_Drag = {};
    m_Drag.active = true;
    m_Drag.from = rect.ScreenCenter();
    // Canvas y is up, screen y down.
    m_Drag.to = m_Drag.from + engine::Vec2{delta.x * sf, -delta.y * sf};
    m_Drag.seconds = std::max(0.0f, seconds);
    // The feed stays installed after a drag ends and does nothing until the next, so it is set
    // once per object.
    if (!m_Feeding) {
        m_Runtime.Input().SetFeed([this](engine::InputSystem&) { AdvanceDrag(); });
        m_Feeding = true;
    }
    return UiCommandResult::Ok();
}

void ScenarioInput::AdvanceDrag() {
    if (!m_Drag.active) return;
    engine::InputSystem& input = m_Runtime.Input();
    // The first call only presses. Time starts to count on the next one, so the press and the
    // first move fall in different frames.
    if (!m_Drag.started) {
        m_Drag.started = true;
        input.QueuePointerDown(kDragPointer, m_Drag.from);
        return;
    }
    m_Drag.elapsed += m_Runtime.GetTime().UnscaledDeltaTime();
    // A drag of 0.5 s is halfway after 0.25 s. A duration of 0 skips the division and jumps to the
    // end on the first move.
    const float t = m_Drag.seconds > 0.0f ? std::min(1.0f, m_Drag.elapsed / m_Drag.seconds) : 1.0f;
    input.QueuePointerMove(kDragPointer, engine::Lerp(m_Drag.from, m_Drag.to, t));
    // t is capped at 1, so the last move lands on the end point and the release follows there in
    // the same step.
    if (t >= 1.0f) {
        input.QueuePointerUp(kDragPointer, m_Drag.to);
        m_Drag.active = false;
    }
}

// An object that never dragged leaves the input system's feed alone. Short-lived instances made
// for a single tap depend on this: their destructor must not remove a feed another one installed.
void ScenarioInput::StopFeeding() {
    if (!m_Feeding) return;
    m_Runtime.Input().SetFeed({});
    m_Feeding = false;
}

}  // namespace app
