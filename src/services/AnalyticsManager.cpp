/*
 * Funnels the logging calls into the LogEvent overload that takes a span, which counts the name,
 * then passes the event to the bound sink with the current level and mode. The numbered and
 * constrained variants only build a name or check a key first. The counts and the constraint keys
 * are static state that lasts until Reset.
 */
#include "services/AnalyticsManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <map>

#include "core/IGameFlow.h"
#include "core/Locator.h"
#include "data/PlayerData.h"
#include "engine/platform/analytics/AnalyticsSink.h"

namespace {
// The transparent std::less<> lets find take a string_view directly, so looking up a known name
// builds no std::string.
std::map<std::string, std::size_t, std::less<>>& Counts() {
    static std::map<std::string, std::size_t, std::less<>> counts;
    return counts;
}

void Count(const std::string_view name) {
    auto& counts = Counts();
    auto it = counts.find(name);
    if (it == counts.end()) it = counts.emplace(std::string(name), 0).first;
    ++it->second;
}

// The table is indexed by the enum's value, so its order must follow GAME_MODE. A value past the
// end, such as 8, gives an empty name instead of reading outside the table.
std::string_view ModeName(const GAME_MODE mode) {
    static constexpr std::string_view kNames[] = {
        "",           "NORMAL_MODE", "BONUS_MODE",        "TUTORIAL_MODE",
        "GHOST_MODE", "ORC_MODE",    "SOLAR_SYSTEM_MODE", "SLIME_MODE"};
    const auto index = static_cast<std::size_t>(mode);
    return index < std::size(kNames) ? kNames[index] : "";
}
}  // namespace

void AnalyticsManager::LogEvent(const std::string_view eventName) {
    LogEvent(eventName, std::span<const engine::AnalyticsParam>{});
}

void AnalyticsManager::LogNumberedEvent(const std::string_view prefix, const std::int64_t number) {
    // The longest prefix is under 24 characters, a 64-bit number at most 20; a longer prefix is cut.
    std::array<char, 64> name{};
    // Keeps at most 64 - 21 = 43 characters of the prefix. The 21 left over hold even the longest
    // 64-bit value, 20 characters with its minus sign, so to_chars cannot run out of room.
    const std::size_t kept = std::min(prefix.size(), name.size() - 21);
    std::copy_n(prefix.data(), kept, name.data());
    const auto written = std::to_chars(name.data() + kept, name.data() + name.size(), number);
    // to_chars writes no terminating zero, so the length comes from its end pointer:
    // "level_start_" and 12 give 14 characters.
    LogEvent(std::string_view(name.data(), static_cast<std::size_t>(written.ptr - name.data())));
}

void AnalyticsManager::LogEvent(const std::string_view eventName, const std::string_view ParameterName,
                                const std::string_view ParameterValue) {
    const engine::AnalyticsParam parameter = engine::AnalyticsParam::Text(ParameterName, ParameterValue);
    LogEvent(eventName, std::span<const engine::AnalyticsParam>(&parameter, 1));
}

void AnalyticsManager::LogEvent(const std::string_view eventName,
                                const std::span<const engine::AnalyticsParam> parameters) {
    spdlog::debug("analytics event {}", eventName);
    // Counted before the sink is looked up, so EventCount also works with none bound.
    Count(eventName);
    engine::AnalyticsSink* sink = Locator::Get<engine::AnalyticsSink>();
    if (!sink) return;
    const PlayerData* profile = Locator::Get<PlayerData>();
    // The context is set just before each event, so the event goes out with the level and mode of
    // that moment; without a profile the level is 0.
    sink->SetContext(profile ? profile->CurrentLevel() : 0, ModeName(game_flow::Mode()));
    sink->Log(eventName, parameters);
}

// Only the key is compared, not the event name, so two different events sharing a key exclude each
// other: whichever is logged first uses it up.
bool AnalyticsManager::TakeConstraint(const std::string_view key) {
    if (std::find(Constraints.begin(), Constraints.end(), key) != Constraints.end()) return false;
    Constraints.emplace_back(key);
    return true;
}

void AnalyticsManager::LogEventConstraint(const std::string_view EventName,
                                          const std::string_view ConstraintExclusive) {
    if (TakeConstraint(ConstraintExclusive)) LogEvent(EventName);
}

void AnalyticsManager::LogEventConstraint(const std::string_view EventName,
                                          const std::string_view ParameterName,
                                          const std::string_view ParameterValue,
                                          const std::string_view ConstraintExclusive) {
    if (TakeConstraint(ConstraintExclusive)) LogEvent(EventName, ParameterName, ParameterValue);
}

std::size_t AnalyticsManager::EventCount(const std::string_view name) {
    const auto& counts = Counts();
    const auto it = counts.find(name);
    // A name never logged gives 0 and is not added to the map.
    return it == counts.end() ? 0 : it->second;
}

void AnalyticsManager::Reset() {
    Counts().clear();
    Constraints.clear();
}
