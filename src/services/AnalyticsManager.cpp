#include "services/AnalyticsManager.h"

#include <spdlog/spdlog.h>

#include <map>
#include <string>

namespace {
std::map<std::string, std::size_t, std::less<>>& Counts() {
    static std::map<std::string, std::size_t, std::less<>> counts;
    return counts;
}
}  // namespace

void AnalyticsManager::LogEvent(const std::string_view name) {
    spdlog::debug("analytics event {}", name);
    auto& counts = Counts();
    auto it = counts.find(name);
    if (it == counts.end()) it = counts.emplace(std::string(name), 0).first;
    ++it->second;
}

std::size_t AnalyticsManager::EventCount(const std::string_view name) {
    const auto& counts = Counts();
    const auto it = counts.find(name);
    return it == counts.end() ? 0 : it->second;
}

void AnalyticsManager::Reset() {
    Counts().clear();
}
