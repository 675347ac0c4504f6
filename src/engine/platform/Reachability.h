#pragma once

#include <optional>

namespace engine {

// Whether the device reports a usable network. An override (the scenario command "network on|off")
// forces the answer on every implementation until it is cleared with std::nullopt.
class IReachability {
public:
    virtual ~IReachability() = default;

    bool IsReachable() {
        if (m_Override) return *m_Override;
        return QueryReachable();
    }

    void SetOverride(const std::optional<bool> forced) { m_Override = forced; }
    std::optional<bool> GetOverride() const { return m_Override; }

protected:
    virtual bool QueryReachable() = 0;

private:
    std::optional<bool> m_Override;
};

}  // namespace engine
