#include "engine/core/MainThreadQueue.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
    {
        const std::lock_guard lock(m_Mutex);
        m_Pending.push_back(std::move(work));
    }
    m_Posted.notify_all();
}

void MainThreadQueue::Drain() {
    const std::size_t admitted = m_Gate ? m_Gate->Admit(*this) : std::numeric_limits<std::size_t>::max();
    {
        const std::lock_guard lock(m_Mutex);
        if (m_Pending.empty() || admitted == 0) return;
        if (admitted >= m_Pending.size()) {
            m_Running.swap(m_Pending);
        } else {
            const auto end = m_Pending.begin() + static_cast<std::ptrdiff_t>(admitted);
            std::move(m_Pending.begin(), end, std::back_inserter(m_Running));
            m_Pending.erase(m_Pending.begin(), end);
        }
    }
    for (auto& work : m_Running) work();
    m_Running.clear();
}

bool MainThreadQueue::Empty() const {
    const std::lock_guard lock(m_Mutex);
    return m_Pending.empty();
}

std::size_t MainThreadQueue::Waiting() const {
    const std::lock_guard lock(m_Mutex);
    return m_Pending.size();
}

bool MainThreadQueue::WaitFor(const std::size_t count, const std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_Mutex);
    return m_Posted.wait_for(lock, timeout, [&] { return m_Pending.size() >= count; });
}

}  // namespace engine
