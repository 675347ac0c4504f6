#pragma once

#include <chrono>
#include <functional>

#include "engine/platform/Reachability.h"

namespace engine {

// The operating system's view: reachable while an interface that is up and running, and not the
// loopback, has an IPv4 or IPv6 address other than a link-local one (which every cable or radio gets
// without any network behind it). The answer is kept for a second of real time, so asking every frame
// costs next to nothing.
class SystemReachability final : public IReachability {
public:
    using Probe = std::function<bool()>;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr std::chrono::milliseconds kCacheTime{1000};

    SystemReachability();
    // For tests: a probe in place of the interface scan and a clock in place of the steady clock.
    SystemReachability(Probe probe, Clock clock);

    // One scan of the network interfaces.
    static bool ProbeInterfaces();

protected:
    bool QueryReachable() override;

private:
    Probe m_Probe;
    Clock m_Clock;
    bool m_Cached = false;
    bool m_HasAnswer = false;
    std::chrono::steady_clock::time_point m_AnsweredAt{};
};

}  // namespace engine
