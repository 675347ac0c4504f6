#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

// One multicast event of the GameEvents hub. Adding and removing handlers is safe from any thread;
// raising (main thread) calls a snapshot of the handlers, so a handler may add or remove others. An
// event with a result answers with the last handler's result, or none without a handler.
template <class Signature>
class HubEvent;

template <class R, class... Args>
class HubEvent<R(Args...)> {
public:
    using Handler = std::function<R(Args...)>;
    using Id = std::uint64_t;

    Id Add(Handler handler) {
        const std::lock_guard lock(m_Mutex);
        m_Handlers.emplace_back(++m_NextId, std::move(handler));
        return m_NextId;
    }
    void Remove(const Id id) {
        const std::lock_guard lock(m_Mutex);
        std::erase_if(m_Handlers, [id](const auto& entry) { return entry.first == id; });
    }
    void Clear() {
        const std::lock_guard lock(m_Mutex);
        m_Handlers.clear();
    }
    bool Empty() const {
        const std::lock_guard lock(m_Mutex);
        return m_Handlers.empty();
    }

    auto Raise(Args... args) const {
        const auto handlers = Snapshot();
        if constexpr (std::is_void_v<R>) {
            for (const auto& [id, handler] : handlers) handler(args...);
        } else {
            std::optional<R> result;
            for (const auto& [id, handler] : handlers) result = handler(args...);
            return result;
        }
    }

private:
    std::vector<std::pair<Id, Handler>> Snapshot() const {
        const std::lock_guard lock(m_Mutex);
        if (m_Handlers.empty()) return {};
        return m_Handlers;
    }

    mutable std::mutex m_Mutex;
    std::vector<std::pair<Id, Handler>> m_Handlers;
    Id m_NextId = 0;
};
