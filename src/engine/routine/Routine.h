#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for. Set by the awaitables below, read by the scheduler.
struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledSeconds, RealSeconds, Until, Child };
    Kind kind = Kind::None;
    double seconds = 0.0;
    std::function<bool()> condition;
};

class Routine;

struct RoutinePromise {
    RoutineWait wait;
    std::coroutine_handle<RoutinePromise> child;
    std::coroutine_handle<RoutinePromise> parent;

    Routine get_return_object();
    // Frames come from free lists by size: a routine started in play reuses the frame of one that ended,
    // so starting one allocates only while the lists fill.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
};

// A timed routine: a C++20 coroutine owned by a component and resumed by the runtime after the frame
// updates. Written as a function returning Routine that co_awaits NextFrame(), WaitForSeconds(s),
// WaitForSecondsRealtime(s), WaitUntil(condition) or another Routine (which runs to its end first).
class Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    Routine() = default;
    explicit Routine(Handle handle) : m_Handle(handle) {}
    Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(m_Handle, {}); }
    bool Valid() const { return static_cast<bool>(m_Handle); }

    // Awaiting a routine runs it as a child: the parent resumes once the child has finished.
    bool await_ready() const noexcept { return !m_Handle || m_Handle.done(); }
    void await_suspend(std::coroutine_handle<RoutinePromise> parent) {
        auto& promise = parent.promise();
        promise.wait = {RoutineWait::Kind::Child, 0.0, {}};
        promise.child = Release();
        promise.child.promise().parent = parent;
    }
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (m_Handle) m_Handle.destroy();
        m_Handle = {};
    }
    Handle m_Handle;
};

inline Routine RoutinePromise::get_return_object() {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

struct RoutineAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> handle) {
        handle.promise().wait = std::move(wait);
    }
    void await_resume() const noexcept {}
};

inline RoutineAwaiter NextFrame() {
    return {{RoutineWait::Kind::NextFrame, 0.0, {}}};
}
inline RoutineAwaiter WaitForSeconds(double seconds) {
    return {{RoutineWait::Kind::ScaledSeconds, seconds, {}}};
}
inline RoutineAwaiter WaitForSecondsRealtime(double seconds) {
    return {{RoutineWait::Kind::RealSeconds, seconds, {}}};
}
inline RoutineAwaiter WaitUntil(std::function<bool()> condition) {
    return {{RoutineWait::Kind::Until, 0.0, std::move(condition)}};
}

// Identifies one started routine; stays safe to use after the routine ended.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
