#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A list of callbacks added in code (a button's click, a toggle's change). Listeners may add or remove
// listeners while the event runs: removed ones are not called any more, added ones wait for the next
// invocation, and a listener that removes itself finishes its call safely.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) {
        m_Listeners.push_back(std::make_shared<const Listener>(std::move(listener)));
    }
    void RemoveAllListeners() {
        if (m_Depth > 0) {
            m_Removed = m_Listeners.size();
            return;
        }
        m_Listeners.clear();
        m_Removed = 0;
    }
    std::size_t ListenerCount() const { return m_Listeners.size() - m_Removed; }

    void Invoke(Args... args) {
        const std::size_t count = m_Listeners.size();
        ++m_Depth;
        for (std::size_t i = m_Removed; i < count; ++i) {
            if (i < m_Removed) continue;
            // A copy of the handle keeps the callable alive if it clears the list or the list grows.
            const std::shared_ptr<const Listener> listener = m_Listeners[i];
            (*listener)(args...);
        }
        if (--m_Depth == 0 && m_Removed > 0) {
            m_Listeners.erase(m_Listeners.begin(),
                              m_Listeners.begin() + static_cast<std::ptrdiff_t>(m_Removed));
            m_Removed = 0;
        }
    }

private:
    std::vector<std::shared_ptr<const Listener>> m_Listeners;
    // The first m_Removed listeners were removed while the event ran; erased once it has finished.
    std::size_t m_Removed = 0;
    int m_Depth = 0;
};

}  // namespace engine
