#pragma once

#include <memory>
#include <type_traits>

#include "core/MonoSingleton.h"
#include "engine/core/Object.h"

// The one way any part of the game reaches a live object of the running game.
//
// - A service component (a MonoSingleton) is its own registration: Get<SoundManager>() is its live
//   instance. Get never makes a stand-by instance; that stays MonoSingleton::Instance's job.
// - Everything else that lives for the run (the profile, the tables, the level controller, and the
//   small interfaces through which a lower layer calls a higher one) is bound by the composition layer
//   when its object comes up, together with the engine object that owns it.
//
// A slot reads none before it is bound and once its owner is destroyed, so a caller skips the call when
// that part of the game is not running (a unit test with only the gameplay objects).
class Locator {
public:
    template <class T>
    static T* Get() {
        if constexpr (std::is_base_of_v<MonoSingleton<T>, T>) {
            return T::Live();
        } else {
            const Slot<T>& slot = SlotOf<T>();
            return slot.owner && slot.owner->alive ? slot.service : nullptr;
        }
    }

    // `service` answers for T until `owner` is destroyed or another service is bound.
    template <class T>
    static void Bind(T& service, const engine::Object& owner) {
        static_assert(!std::is_base_of_v<MonoSingleton<T>, T>, "a service component registers itself");
        Slot<T>& slot = SlotOf<T>();
        slot.service = &service;
        slot.owner = owner.Life();
    }

    // Empties T's slot when `service` is the one bound.
    template <class T>
    static void Unbind(const T& service) {
        Slot<T>& slot = SlotOf<T>();
        if (slot.service != &service) return;
        slot.service = nullptr;
        slot.owner.reset();
    }

private:
    template <class T>
    struct Slot {
        T* service = nullptr;
        std::shared_ptr<engine::ObjectLife> owner;
    };

    template <class T>
    static Slot<T>& SlotOf() {
        static Slot<T> slot;
        return slot;
    }
};
