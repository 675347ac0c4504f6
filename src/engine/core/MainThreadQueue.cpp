/*
 * Collects work posted from different threads and runs it in whichever thread calls Drain. Post
 * marks items that come from a thread other than the owner, and an optional gate limits how many
 * of those run per drain. The mutex guards the pending list but is not held while work runs.
 */
#include "engine/core/MainThreadQueue.h"

#include <algorithm>

namespace engine {

void MainThreadQueue::Post(Work work) {
    const bool foreign = std::this_thread::get_id() != m_Owner;
    {
        const std::lock_guard lock(m_Mutex);
        m_Pending.push_back({std::move(work), foreign});
    }
    m_Posted.notify_all();
}

void MainThreadQueue::Drain() {
    // Asked before locking, because the gate gets this queue and its Waiting and WaitFor take the
    // same mutex.
    const std::size_t admitted = m_Gate ? m_Gate->Admit(*this) : 0;
    {
        const std::lock_guard lock(m_Mutex);
        if (m_Pending.empty()) return;
        if (!m_Gate) {
            m_Running.swap(m_Pending);
        } else {
            // The main thread's own work first, then the admitted foreign work; the rest waits.
            std::size_t foreignTaken = 0;
            // With own A, foreign X and Y, own B pending and one admitted, the order is A, B, X,
            // and Y stays pending.
            for (Item& item : m_Pending)
                if (!item.foreign) m_Running.push_back(std::move(item));
            for (Item& item : m_Pending) {
                if (!item.foreign) continue;
                if (foreignTaken < admitted) {
                    m_Running.push_back(std::move(item));
                    ++foreignTaken;
                } else {
                    m_Held.push_back(std::move(item));
                }
            }
            // The buffers change places, so a steady frame allocates nothing.
            m_Pending.clear();
            m_Pending.swap(m_Held);
        }
    }
    // Run without the lock, so work can post more; that lands in the pending list for a later
    // drain.
    for (Item& item : m_Running) item.work();
    m_Running.clear();
}

bool MainThreadQueue::Empty() const {
    const std::lock_guard lock(m_Mutex);
    return m_Pending.empty();
}

// The caller must hold the mutex.
std::size_t MainThreadQueue::ForeignLocked() const {
    return static_cast<std::size_t>(
        std::count_if(m_Pending.begin(), m_Pending.end(), [](const Item& item) { return item.foreign; }));
}

std::size_t MainThreadQueue::Waiting() const {
    const std::lock_guard lock(m_Mutex);
    return ForeignLocked();
}

bool MainThreadQueue::WaitFor(const std::size_t count, const std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_Mutex);
    return m_Posted.wait_for(lock, timeout, [&] { return ForeignLocked() >= count; });
}

}  // namespace engine
