#pragma once

#include "engine/platform/Reachability.h"

namespace engine {

// The test double: reports what it was told.
class FixedReachability final : public IReachability {
public:
    explicit FixedReachability(const bool reachable = true) : m_Reachable(reachable) {}

    void SetReachable(const bool reachable) { m_Reachable = reachable; }

protected:
    bool QueryReachable() override { return m_Reachable; }

private:
    bool m_Reachable;
};

}  // namespace engine
