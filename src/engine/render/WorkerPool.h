#pragma once

#include <SDL2/SDL.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// A few threads for render work that needs no renderer: rasterising the sprites a frame waits for, and
// writing finished rasters to the disk cache. Threads start on first use. The destructor lets queued
// work finish, then joins. Jobs must not throw. The threads are SDL's, so the thread-local state SDL
// keeps for them (its error text) is freed when they end.
class WorkerPool {
public:
    // One less than the machine's cores, at most four, at least one.
    static int DefaultThreadCount();

    explicit WorkerPool(int threadCount = DefaultThreadCount());
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Runs the job on a worker, some time later.
    void Post(std::function<void()> job);
    // Runs job(0) .. job(count - 1) on the workers and on the calling thread, ahead of posted work, and
    // returns once every one has run.
    void RunAll(std::size_t count, const std::function<void(std::size_t)>& job);
    // Returns once everything posted so far has run.
    void Drain();

    int ThreadCount() const { return m_ThreadCount; }

private:
    void StartLocked();
    void Loop();
    static int Run(void* pool);

    int m_ThreadCount;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    std::deque<std::function<void()>> m_Queue;
    std::vector<SDL_Thread*> m_Threads;
    int m_Busy = 0;
    bool m_Stopping = false;
};

}  // namespace engine
