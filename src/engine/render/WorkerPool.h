#pragma once

#include <SDL2/SDL.h>

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/InlineFunction.h"

namespace engine {

// A few threads for render work that needs no renderer: rasterising the sprites a frame waits for, and
// writing finished rasters to the disk cache. Threads start on first use. The destructor lets queued
// work finish, then joins. Jobs must not throw. The threads are SDL's, so the thread-local state SDL
// keeps for them (its error text) is freed when they end.
//
// Posting allocates nothing in a steady frame: jobs keep their captures inline (up to
// Job::kCapacity bytes), in a ring made at construction that grows only when more than kQueueCapacity
// jobs wait at once, and RunAll's shared records are reused from a free list.
class WorkerPool {
public:
    using Job = InlineFunction<void()>;
    static constexpr std::size_t kQueueCapacity = 256;

    // One less than the machine's cores, at most four, at least one.
    static int DefaultThreadCount();

    explicit WorkerPool(int threadCount = DefaultThreadCount());
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Runs the job on a worker, some time later.
    void Post(Job job);
    // Runs job(0) .. job(count - 1) on the workers and on the calling thread, ahead of posted work, and
    // returns once every one has run.
    void RunAll(std::size_t count, const std::function<void(std::size_t)>& job);
    // Returns once everything posted so far has run.
    void Drain();

    int ThreadCount() const { return m_ThreadCount; }

private:
    struct Batch;

    void StartLocked();
    void PushBackLocked(Job job);
    void PushFrontLocked(Job job);
    void GrowLocked();
    Job PopFrontLocked();
    Batch* AcquireBatch();
    void ReleaseBatch(Batch* batch);
    void Loop();
    static int Run(void* pool);

    int m_ThreadCount;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    // A ring: m_Count jobs from m_Head.
    std::vector<Job> m_Queue;
    std::size_t m_Head = 0;
    std::size_t m_Count = 0;
    std::vector<SDL_Thread*> m_Threads;
    // RunAll's records: owned here, lent to one call and its helpers at a time.
    std::vector<std::unique_ptr<Batch>> m_Batches;
    std::vector<Batch*> m_FreeBatches;
    int m_Busy = 0;
    bool m_Stopping = false;
};

}  // namespace engine
