/*
 * Holds a callable of erased type in a fixed buffer, either the object itself or a pointer to a
 * heap copy. The constructor picks one of the two and records a table of functions for that exact
 * type; calls, copies, moves and destruction then go through the table without knowing the type. A
 * null table pointer means empty, and the buffer must not be read then.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// A copyable callable like std::function, but one that keeps captures of up to `Capacity` bytes inside
// itself whatever their type: a lambda holding an ObjectRef or two (whose shared count makes std::function
// go to the heap) costs no allocation. Larger callables still work and are kept on the heap.
template <class Signature, std::size_t Capacity = 64>
class InlineFunction;

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    static constexpr std::size_t kCapacity = Capacity;

    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}  // NOLINT: implicit like std::function's

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> &&
             std::is_invocable_r_v<R, std::remove_cvref_t<F>&, Args...> &&
             std::is_copy_constructible_v<std::remove_cvref_t<F>>)
        InlineFunction(F&& f) {  // NOLINT: implicit like std::function's
        using Fn = std::remove_cvref_t<F>;
        // Null pointers and empty std::functions make an empty object, so the bool test reports
        // them instead of hiding them inside a callable that looks set.
        if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn> || IsStdFunction<Fn>::value) {
            if (!f) return;
        }
        // With a capacity of 64, a suitable 48-byte lambda is built in the buffer, while an
        // 80-byte one goes to the heap and the buffer holds just its pointer.
        if constexpr (FitsInline<Fn>()) {
            ::new (static_cast<void*>(m_Storage)) Fn(std::forward<F>(f));
            m_Ops = &kInlineOps<Fn>;
        } else {
            ::new (static_cast<void*>(m_Storage)) Fn*(new Fn(std::forward<F>(f)));
            m_Ops = &kHeapOps<Fn>;
        }
    }

    InlineFunction(const InlineFunction& other) : m_Ops(other.m_Ops) {
        if (m_Ops) m_Ops->copy(m_Storage, other.m_Storage);
    }
    InlineFunction(InlineFunction&& other) noexcept : m_Ops(other.m_Ops) {
        if (m_Ops) m_Ops->move(m_Storage, other.m_Storage);
        // The move operation has already ended the source's hold on its callable, so the source
        // must become empty or its destructor would destroy it again.
        other.m_Ops = nullptr;
    }
    InlineFunction& operator=(const InlineFunction& other) {
        // The copy is made first and then moved in, so a copy that throws leaves this object as it
        // was.
        if (this != &other) *this = InlineFunction(other);
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        // Without this check a self-move would destroy the callable and then move from the
        // remains.
        if (this == &other) return *this;
        Reset();
        m_Ops = other.m_Ops;
        if (m_Ops) m_Ops->move(m_Storage, other.m_Storage);
        other.m_Ops = nullptr;
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    ~InlineFunction() { Reset(); }

    explicit operator bool() const noexcept { return m_Ops != nullptr; }

    // Like std::function, calling an empty one throws std::bad_function_call.
    R operator()(Args... args) const {
        if (!m_Ops) throw std::bad_function_call();
        // The call is const but the callable may change its own state, as with std::function, so
        // constness is dropped here.
        return m_Ops->call(const_cast<std::byte*>(m_Storage), std::forward<Args>(args)...);
    }

    // Whether callables of type F are kept inline.
    template <class F>
    static constexpr bool FitsInline() {
        // The no-throw move is required because moving an InlineFunction is noexcept. The
        // alignment limit matches that of m_Storage.
        return sizeof(F) <= Capacity && alignof(F) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<F>;
    }

private:
    template <class T>
    struct IsStdFunction : std::false_type {};
    template <class S>
    struct IsStdFunction<std::function<S>> : std::true_type {};

    // One static table serves each stored type and storage form. copy and move build into raw
    // storage, so the target must hold nothing; move also leaves the source with nothing to
    // destroy.
    struct Ops {
        R (*call)(void* storage, Args&&... args);
        void (*copy)(void* to, const void* from);
        void (*move)(void* to, void* from) noexcept;
        void (*destroy)(void* storage) noexcept;
    };

    template <class Fn>
    static constexpr Ops kInlineOps{
        [](void* s, Args&&... args) -> R {
            return std::invoke(*static_cast<Fn*>(s), std::forward<Args>(args)...);
        },
        [](void* to, const void* from) { ::new (to) Fn(*static_cast<const Fn*>(from)); },
        [](void* to, void* from) noexcept {
            ::new (to) Fn(std::move(*static_cast<Fn*>(from)));
            // Ending the source's lifetime here is what lets the movers clear its table pointer
            // without calling destroy.
            static_cast<Fn*>(from)->~Fn();
        },
        [](void* s) noexcept { static_cast<Fn*>(s)->~Fn(); },
    };

    template <class Fn>
    static Fn*& Held(void* s) {
        return *static_cast<Fn**>(s);
    }
    // For callables on the heap: a copy allocates a new object, while a move passes the pointer on
    // and leaves the callable where it is.
    template <class Fn>
    static constexpr Ops kHeapOps{
        [](void* s, Args&&... args) -> R { return std::invoke(*Held<Fn>(s), std::forward<Args>(args)...); },
        [](void* to, const void* from) { ::new (to) Fn*(new Fn(**static_cast<Fn* const*>(from))); },
        [](void* to, void* from) noexcept { ::new (to) Fn*(Held<Fn>(from)); },
        [](void* s) noexcept { delete Held<Fn>(s); },
    };

    // Safe to repeat, since an empty object has no table and nothing is destroyed twice.
    void Reset() noexcept {
        if (m_Ops) m_Ops->destroy(m_Storage);
        m_Ops = nullptr;
    }

    alignas(std::max_align_t) std::byte m_Storage[Capacity];
    const Ops* m_Ops = nullptr;
};

}  // namespace engine
