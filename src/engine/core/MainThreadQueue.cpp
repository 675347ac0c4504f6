#include "engine/core/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
    const std::lock_guard lock(m_Mutex);
    m_Pending.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    {
        const std::lock_guard lock(m_Mutex);
        if (m_Pending.empty()) return;
        m_Running.swap(m_Pending);
    }
    for (auto& work : m_Running) work();
    m_Running.clear();
}

bool MainThreadQueue::Empty() const {
    const std::lock_guard lock(m_Mutex);
    return m_Pending.empty();
}

}  // namespace engine
