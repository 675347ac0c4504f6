#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/InlineFunction.h"

namespace engine {

// Work handed back to the main thread (the one that made the queue) by worker threads, and by the
// main thread itself for later; drained once per frame.
class MainThreadQueue {
public:
    // Decides how much of the work from other threads a drain runs. Such work arrives when the clock
    // says; a recorder notes how much each frame ran and a replay admits exactly that much, waiting for
    // it, so a replayed session sees every result at the frame the recorded one did. With a gate, a
    // drain runs the main thread's own work first, then the admitted work of other threads, each in the
    // order posted, so the order does not depend on when a worker finished either.
    class Gate {
    public:
        virtual ~Gate() = default;
        // Main thread, at each drain: how many of the waiting items from other threads (the oldest
        // first) run now.
        virtual std::size_t Admit(MainThreadQueue& queue) = 0;
    };

    // Small work (a weak reference and a few values) is kept in the queue's own buffers: posting it from
    // the main thread in a steady frame allocates nothing.
    using Work = InlineFunction<void()>;

    MainThreadQueue() : m_Owner(std::this_thread::get_id()) {}

    // Any thread.
    void Post(Work work);
    // Main thread: runs everything posted so far (less what the gate holds back), in order. Work posted
    // while draining waits for the next.
    void Drain();
    bool Empty() const;
    // Items from other threads waiting.
    std::size_t Waiting() const;
    // Blocks until at least `count` items from other threads wait or the timeout passes; true when they do.
    bool WaitFor(std::size_t count, std::chrono::milliseconds timeout) const;
    // Null removes it.
    void SetGate(Gate* gate) { m_Gate = gate; }

private:
    struct Item {
        Work work;
        bool foreign = false;
    };
    std::size_t ForeignLocked() const;

    const std::thread::id m_Owner;
    mutable std::mutex m_Mutex;
    mutable std::condition_variable m_Posted;
    std::vector<Item> m_Pending;
    std::vector<Item> m_Running;
    std::vector<Item> m_Held;
    Gate* m_Gate = nullptr;
};

}  // namespace engine
