/*
 * Answers whether the machine has a network by looking at its interfaces. QueryReachable calls the
 * probe through a cache timed by the clock; by default these are ProbeInterfaces and the steady
 * clock. Where getifaddrs is not used, ProbeInterfaces reports a network every time.
 */
#include "engine/platform/SystemReachability.h"

#include <cstdint>
#include <utility>

#if defined(__linux__) || defined(__APPLE__)
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#define ENGINE_HAS_GETIFADDRS 1
#endif

#include <spdlog/spdlog.h>

namespace engine {
namespace {

#ifdef ENGINE_HAS_GETIFADDRS
bool IsRoutableAddress(const sockaddr* address) {
    // getifaddrs may list an interface that has no address.
    if (address == nullptr) return false;
    if (address->sa_family == AF_INET) {
        const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address);
        const std::uint32_t host = ntohl(ipv4->sin_addr.s_addr);
        return (host & 0xFFFF0000u) != 0xA9FE0000u;  // 169.254.0.0/16
    }
    if (address->sa_family == AF_INET6) {
        const auto* ipv6 = reinterpret_cast<const sockaddr_in6*>(address);
        return !IN6_IS_ADDR_LINKLOCAL(&ipv6->sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&ipv6->sin6_addr);
    }
    return false;
}

bool IsUsableInterface(const ifaddrs& entry) {
    const unsigned flags = entry.ifa_flags;
    return (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0 &&
           IsRoutableAddress(entry.ifa_addr);
}
#endif

}  // namespace

SystemReachability::SystemReachability()
    : SystemReachability(&SystemReachability::ProbeInterfaces,
                         [] { return std::chrono::steady_clock::now(); }) {}

SystemReachability::SystemReachability(Probe probe, Clock clock)
    : m_Probe(std::move(probe)), m_Clock(std::move(clock)) {}

bool SystemReachability::ProbeInterfaces() {
#ifdef ENGINE_HAS_GETIFADDRS
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        spdlog::warn("Cannot list the network interfaces; reporting no network");
        return false;
    }
    bool reachable = false;
    // One usable entry is enough to end the scan.
    for (const ifaddrs* entry = list; entry != nullptr && !reachable; entry = entry->ifa_next) {
        reachable = IsUsableInterface(*entry);
    }
    ::freeifaddrs(list);
    return reachable;
#else
    return true;
#endif
}

bool SystemReachability::QueryReachable() {
    const auto now = m_Clock();
    // m_HasAnswer forces the first probe, as m_AnsweredAt means nothing before it. An answer 999
    // ms old is still served; at 1000 ms it is renewed.
    if (!m_HasAnswer || now - m_AnsweredAt >= kCacheTime) {
        const bool reachable = m_Probe();
        // The first answer is not logged, having no earlier one to differ from.
        if (m_HasAnswer && reachable != m_Cached) {
            spdlog::info("Network {}", reachable ? "reachable" : "unreachable");
        }
        m_Cached = reachable;
        m_HasAnswer = true;
        m_AnsweredAt = now;
    }
    return m_Cached;
}

}  // namespace engine
