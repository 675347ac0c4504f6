#pragma once

#include <string_view>

#include "engine/math/Vec.h"

namespace engine {

enum class UiKey;
class GameObject;

// One input event as the input phase delivers it, or a press that a script gave straight to an object.
struct InputEvent {
    enum class Kind { Down, Move, Up, Key, DirectClick };
    Kind kind = Kind::Down;
    int pointerId = 0;
    // Output pixels (origin top-left) of pointer events.
    Vec2 position;
    UiKey key{};
    // DirectClick: the object pressed and its path (valid during the call only).
    const GameObject* object = nullptr;
    std::string_view path;
};

// Sees every input event the moment it is delivered (a recorder of sessions). It must not queue input.
class IInputTap {
public:
    virtual ~IInputTap() = default;
    virtual void OnInput(const InputEvent& event) = 0;
};

}  // namespace engine
