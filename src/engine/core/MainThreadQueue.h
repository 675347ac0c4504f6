#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed back to the main thread by worker threads; drained once per frame.
class MainThreadQueue {
public:
    // Any thread.
    void Post(std::function<void()> work);
    // Main thread: runs everything posted so far, in order. Work posted while draining waits for the next.
    void Drain();
    bool Empty() const;

private:
    mutable std::mutex m_Mutex;
    std::vector<std::function<void()>> m_Pending;
    std::vector<std::function<void()>> m_Running;
};

}  // namespace engine
