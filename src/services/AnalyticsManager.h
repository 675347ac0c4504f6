#pragma once

#include <cstddef>
#include <string_view>

// The game's analytics entry point. For now every event goes to the engine log at debug level and is
// counted by name; the analytics service replaces the body with the real sink and keeps the counts.
class AnalyticsManager {
public:
    static void LogEvent(std::string_view name);
    // How many times `name` was logged since the last Reset.
    static std::size_t EventCount(std::string_view name);
    // Forgets the counts (a new boot of the game).
    static void Reset();
};
