#include "engine/render/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace engine {

namespace {

// One RunAll call, shared with the helpers it queued: a helper that only starts after the call returned
// finds no index left and touches nothing else.
struct Batch {
    explicit Batch(std::size_t total, const std::function<void(std::size_t)>& fn) : count(total), job(fn) {}

    void Drain() {
        std::size_t ran = 0;
        for (std::size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            job(i);
            ++ran;
        }
        if (ran == 0) return;
        const std::lock_guard lock(mutex);
        done += ran;
        if (done == count) finished.notify_all();
    }

    const std::size_t count;
    const std::function<void(std::size_t)>& job;
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable finished;
    std::size_t done = 0;
};

}  // namespace

int WorkerPool::DefaultThreadCount() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 4);
}

WorkerPool::WorkerPool(int threadCount) : m_ThreadCount(std::max(1, threadCount)) {}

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

void WorkerPool::Post(std::function<void()> job) {
    bool queued = false;
    {
        const std::lock_guard lock(m_Mutex);
        StartLocked();
        if (!m_Threads.empty()) {
            m_Queue.push_back(std::move(job));
            queued = true;
        }
    }
    // No thread could be started: the work is still done, here.
    if (!queued) return job();
    m_Wake.notify_one();
}

void WorkerPool::RunAll(std::size_t count, const std::function<void(std::size_t)>& job) {
    if (count == 0) return;
    auto batch = std::make_shared<Batch>(count, job);
    if (count > 1) {
        const std::size_t helpers = std::min<std::size_t>(count - 1, static_cast<std::size_t>(m_ThreadCount));
        {
            const std::lock_guard lock(m_Mutex);
            StartLocked();
            for (std::size_t i = 0; i < helpers; ++i) m_Queue.push_front([batch] { batch->Drain(); });
        }
        m_Wake.notify_all();
    }
    batch->Drain();
    std::unique_lock lock(batch->mutex);
    batch->finished.wait(lock, [&] { return batch->done == batch->count; });
}

void WorkerPool::Drain() {
    std::unique_lock lock(m_Mutex);
    m_Idle.wait(lock, [this] { return m_Queue.empty() && m_Busy == 0; });
}

void WorkerPool::Loop() {
    std::unique_lock lock(m_Mutex);
    for (;;) {
        m_Wake.wait(lock, [this] { return m_Stopping || !m_Queue.empty(); });
        if (m_Queue.empty()) return;  // stopping, and every queued job has run
        std::function<void()> job = std::move(m_Queue.front());
        m_Queue.pop_front();
        ++m_Busy;
        lock.unlock();
        job();
        job = nullptr;
        lock.lock();
        --m_Busy;
        if (m_Queue.empty() && m_Busy == 0) m_Idle.notify_all();
    }
}

}  // namespace engine
