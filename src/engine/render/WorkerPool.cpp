#include "engine/render/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace engine {

// One RunAll call, shared with the helpers it queued: a helper that only starts after the call returned
// finds no index left and touches nothing else. The last of the call and its helpers to let go hands the
// record back to the pool's free list.
struct WorkerPool::Batch {
    void Drain() {
        std::size_t ran = 0;
        for (std::size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            (*job)(i);
            ++ran;
        }
        if (ran == 0) return;
        const std::lock_guard lock(mutex);
        done += ran;
        if (done == count) finished.notify_all();
    }

    std::size_t count = 0;
    const std::function<void(std::size_t)>* job = nullptr;
    std::atomic<std::size_t> next{0};
    std::atomic<int> holders{0};
    std::mutex mutex;
    std::condition_variable finished;
    std::size_t done = 0;
};

int WorkerPool::DefaultThreadCount() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 4);
}

WorkerPool::WorkerPool(int threadCount) : m_ThreadCount(std::max(1, threadCount)), m_Queue(kQueueCapacity) {
    m_Batches.reserve(4);
    m_FreeBatches.reserve(4);
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    m_Wake.notify_all();
    for (SDL_Thread* thread : m_Threads) SDL_WaitThread(thread, nullptr);
}

int WorkerPool::Run(void* pool) {
    static_cast<WorkerPool*>(pool)->Loop();
    return 0;
}

void WorkerPool::StartLocked() {
    if (!m_Threads.empty()) return;
    m_Threads.reserve(static_cast<std::size_t>(m_ThreadCount));
    for (int i = 0; i < m_ThreadCount; ++i)
        if (SDL_Thread* thread = SDL_CreateThread(&WorkerPool::Run, "render-worker", this))
            m_Threads.push_back(thread);
}

void WorkerPool::GrowLocked() {
    // More jobs wait than the ring holds (a burst of disk writes): twice the room, in order.
    std::vector<Job> grown(m_Queue.size() * 2);
    for (std::size_t i = 0; i < m_Count; ++i) grown[i] = std::move(m_Queue[(m_Head + i) % m_Queue.size()]);
    m_Queue = std::move(grown);
    m_Head = 0;
}

void WorkerPool::PushBackLocked(Job job) {
    if (m_Count == m_Queue.size()) GrowLocked();
    m_Queue[(m_Head + m_Count) % m_Queue.size()] = std::move(job);
    ++m_Count;
}

void WorkerPool::PushFrontLocked(Job job) {
    if (m_Count == m_Queue.size()) GrowLocked();
    m_Head = (m_Head + m_Queue.size() - 1) % m_Queue.size();
    m_Queue[m_Head] = std::move(job);
    ++m_Count;
}

WorkerPool::Job WorkerPool::PopFrontLocked() {
    Job job = std::move(m_Queue[m_Head]);
    m_Queue[m_Head] = nullptr;
    m_Head = (m_Head + 1) % m_Queue.size();
    --m_Count;
    return job;
}

void WorkerPool::Post(Job job) {
    bool queued = false;
    {
        const std::lock_guard lock(m_Mutex);
        StartLocked();
        if (!m_Threads.empty()) {
            PushBackLocked(std::move(job));
            queued = true;
        }
    }
    // No thread could be started: the work is still done, here.
    if (!queued) return job();
    m_Wake.notify_one();
}

WorkerPool::Batch* WorkerPool::AcquireBatch() {
    const std::lock_guard lock(m_Mutex);
    if (m_FreeBatches.empty()) {
        m_Batches.push_back(std::make_unique<Batch>());
        m_FreeBatches.push_back(m_Batches.back().get());
    }
    Batch* batch = m_FreeBatches.back();
    m_FreeBatches.pop_back();
    return batch;
}

void WorkerPool::ReleaseBatch(Batch* batch) {
    if (batch->holders.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    const std::lock_guard lock(m_Mutex);
    m_FreeBatches.push_back(batch);
}

void WorkerPool::RunAll(std::size_t count, const std::function<void(std::size_t)>& job) {
    if (count == 0) return;
    Batch* batch = AcquireBatch();
    batch->count = count;
    batch->job = &job;
    batch->next = 0;
    batch->done = 0;
    std::size_t helpers =
        count > 1 ? std::min<std::size_t>(count - 1, static_cast<std::size_t>(m_ThreadCount)) : 0;
    batch->holders = 1;
    if (helpers > 0) {
        {
            const std::lock_guard lock(m_Mutex);
            StartLocked();
            // No thread could be started (the browser build): this call does every index itself, and
            // queues nothing that would never run and keep Drain waiting.
            if (m_Threads.empty()) helpers = 0;
            batch->holders = static_cast<int>(helpers) + 1;
            for (std::size_t i = 0; i < helpers; ++i)
                PushFrontLocked([this, batch] {
                    batch->Drain();
                    ReleaseBatch(batch);
                });
        }
        if (helpers > 0) m_Wake.notify_all();
    }
    batch->Drain();
    {
        std::unique_lock lock(batch->mutex);
        batch->finished.wait(lock, [&] { return batch->done == batch->count; });
    }
    ReleaseBatch(batch);
}

void WorkerPool::Drain() {
    std::unique_lock lock(m_Mutex);
    m_Idle.wait(lock, [this] { return m_Count == 0 && m_Busy == 0; });
}

void WorkerPool::Loop() {
    std::unique_lock lock(m_Mutex);
    for (;;) {
        m_Wake.wait(lock, [this] { return m_Stopping || m_Count > 0; });
        if (m_Count == 0) return;  // stopping, and every queued job has run
        Job job = PopFrontLocked();
        ++m_Busy;
        lock.unlock();
        job();
        job = nullptr;
        lock.lock();
        --m_Busy;
        if (m_Count == 0 && m_Busy == 0) m_Idle.notify_all();
    }
}

}  // namespace engine
