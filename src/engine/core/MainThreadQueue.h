#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed back to the main thread by worker threads; drained once per frame.
class MainThreadQueue {
public:
    // Decides how much of the waiting work a drain runs. Work from other threads arrives when the clock
    // says; a recorder notes how much each frame ran and a replay admits exactly that much, waiting for
    // it, so a replayed session sees every result at the frame the recorded one did.
    class Gate {
    public:
        virtual ~Gate() = default;
        // Main thread, at each drain: how many of the waiting items (the oldest first) run now.
        virtual std::size_t Admit(MainThreadQueue& queue) = 0;
    };

    // Any thread.
    void Post(std::function<void()> work);
    // Main thread: runs everything posted so far (or what the gate admits), in order. Work posted while
    // draining waits for the next.
    void Drain();
    bool Empty() const;
    std::size_t Waiting() const;
    // Blocks until at least `count` items wait or the timeout passes; true when they do.
    bool WaitFor(std::size_t count, std::chrono::milliseconds timeout) const;
    // Null removes it.
    void SetGate(Gate* gate) { m_Gate = gate; }

private:
    mutable std::mutex m_Mutex;
    mutable std::condition_variable m_Posted;
    std::vector<std::function<void()>> m_Pending;
    std::vector<std::function<void()>> m_Running;
    Gate* m_Gate = nullptr;
};

}  // namespace engine
