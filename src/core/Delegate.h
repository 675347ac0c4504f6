#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

// A handler that can be compared: the same target object and the same function make equal delegates,
// which is what unregistering a handler needs. Made with Delegate<Args...>::Bind<&Class::Method>(object)
// or Bind<&FreeFunction>(). A delegate whose target is a scene object or component stops calling once that
// object is destroyed. Copying never allocates.
template <class... Args>
class Delegate {
public:
    using Thunk = void (*)(void*, Args...);

    Delegate() = default;

    template <auto Method, class C>
    static Delegate Bind(C* target) {
        static_assert(std::is_member_function_pointer_v<decltype(Method)>);
        Delegate d(target, &MemberThunk<Method, C>);
        if constexpr (std::is_base_of_v<engine::Object, C>) d.m_Life = target->Life();
        return d;
    }

    template <void (*Function)(Args...)>
    static Delegate Bind() {
        return Delegate(nullptr, &FreeThunk<Function>);
    }

    explicit operator bool() const { return m_Thunk != nullptr; }
    // False once a scene target is destroyed.
    bool IsAlive() const { return m_Thunk && (!m_Life || m_Life->alive); }
    void operator()(Args... args) const {
        if (IsAlive()) m_Thunk(m_Target, args...);
    }
    bool operator==(const Delegate& other) const {
        return m_Target == other.m_Target && m_Thunk == other.m_Thunk;
    }
    const void* Target() const { return m_Target; }

private:
    Delegate(void* target, Thunk thunk) : m_Target(target), m_Thunk(thunk) {}

    template <auto Method, class C>
    static void MemberThunk(void* target, Args... args) {
        (static_cast<C*>(target)->*Method)(args...);
    }
    template <void (*Function)(Args...)>
    static void FreeThunk(void*, Args... args) {
        Function(args...);
    }

    void* m_Target = nullptr;
    Thunk m_Thunk = nullptr;
    std::shared_ptr<engine::ObjectLife> m_Life;
};
