#pragma once

#include "engine/math/Vec.h"

namespace engine {

class GameObject;

// One pointer (a finger or the mouse) as a handler sees it. Positions are screen pixels (origin
// top-left, y down); RectTransform::ScreenToLocal turns them into a rect's canvas units.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position;
    Vec2 pressPosition;
    // Movement since the previous event of this pointer.
    Vec2 delta;
    // The graphic the pointer went down on (null when it went down on nothing).
    GameObject* pressHit = nullptr;
    bool dragging = false;
    // Real seconds since start when the event was delivered.
    double time = 0.0;
};

// Handlers of the UI's pointer events: a component implementing one receives that event when it lies on
// the hit graphic's object or its nearest ancestor that has such a handler. The pointer that went down
// stays with its targets until it goes up, wherever it moves.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

// Sent to the object that got the pointer's down, when it goes up (or when a drag takes it over).
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// Down and up on the same target, with no drag beyond the slop in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

// A drag starts once a pressed pointer has moved beyond the slop.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& event) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& event) = 0;
};

// The "back" action (Escape, a phone's back button). Offered to the active, enabled handlers of the
// topmost canvas first, topmost handler first; returning true consumes it.
class IBackHandler {
public:
    virtual ~IBackHandler() = default;
    virtual bool OnBack() = 0;
};

}  // namespace engine
