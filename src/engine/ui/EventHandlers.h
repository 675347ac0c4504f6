#pragma once

#include <cstddef>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

// How pointer events find their handlers: the first object, from the one hit up its parents, with a
// live component implementing the handler interface; then every live such component on it is called.
// The input system delivers through these, and so does anything that presses a control directly.

inline bool IsLiveHandler(const Component& c) {
    return !c.IsDestroyed() && c.IsActiveAndEnabled();
}

// The object or nearest ancestor with a live component implementing I.
template <class I>
GameObject* FindHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (IsLiveHandler(*c) && dynamic_cast<I*>(c.get())) return o;
    return nullptr;
}

// Calls every live handler I on the object; by index, as a handler may add components.
template <class I, class Call>
void ExecuteHandlers(GameObject* target, Call&& call) {
    if (!target || target->IsDestroyed()) return;
    const auto& components = target->Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!IsLiveHandler(*c)) continue;
        if (I* handler = dynamic_cast<I*>(c)) call(*handler);
    }
}

}  // namespace engine
